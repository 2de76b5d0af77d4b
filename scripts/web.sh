#!/usr/bin/env bash
# The browser build: installs emscripten, Chromium and the shader validator from Debian, builds the
# libraries the game needs from Debian's own sources once (kept in ~/.cache/plugline-web, one folder per
# library and version), builds the game to build-web/ and serves it on 127.0.0.1.
#
#   scripts/web.sh               build, then serve (the address is printed; Ctrl-C stops it)
#   scripts/web.sh --build-only  build only (CI); --no-serve means the same
#   scripts/web.sh --libs-only   install and build the libraries only
#   scripts/web.sh --test        build, then run the browser suite (tests/web) in headless Chromium
#   scripts/web.sh --port N      serve on port N (default 8021)
#   scripts/web.sh --bot-all     build, then the level bot over every stage, browser beside desktop
# PLUGLINE_WEB_CACHE moves the library cache, PLUGLINE_WEB_BUILD_DIR the output (default build-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
serve=1
libs_only=0
run_tests=0
run_bot_all=0
port=${PLUGLINE_WEB_PORT:-8021}
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only | --no-serve) serve=0 ;;
    --libs-only) libs_only=1; serve=0 ;;
    --test) run_tests=1; serve=0 ;;
    --port) port=$2; shift ;;
    --bot-all) run_bot_all=1; serve=0 ;;
    -h | --help) sed -n 2,12p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
# At most four jobs: the machine is shared.
jobs=${PLUGLINE_JOBS:-4}
[ "$jobs" -gt 4 ] && jobs=4
cache=${PLUGLINE_WEB_CACHE:-$HOME/.cache/plugline-web}
mkdir -p "$cache"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# --- packages -------------------------------------------------------------------------------------
packages=(emscripten chromium glslang-tools python3-fonttools nodejs npm dpkg-dev cmake ninja-build
  nlohmann-json3-dev libglm-dev fonts-wqy-microhei)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node may come from elsewhere than Debian; any node with npm will do.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [ "$p" != nodejs ] && [ "$p" != npm ] && filtered+=("$p"); done
  missing=("${filtered[@]}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# em++ runs its JavaScript tools with node and needs Debian's node modules (acorn and friends).
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=$cache/emscripten-cache
if [ ! -d "$EM_CACHE" ]; then
  # The prebuilt system libraries ship with the package; a writable copy keeps root's tree untouched.
  cp -r /usr/share/emscripten/cache "$EM_CACHE" 2>/dev/null || mkdir -p "$EM_CACHE"
fi

# --- library sources ------------------------------------------------------------------------------
# The libraries come from Debian's source packages of the same release as the machine.
sources_list=/etc/apt/sources.list.d/plugline-deb-src.sources
ensure_deb_src() {
  if [ ! -f "$sources_list" ] && ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    . /etc/os-release
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$VERSION_CODENAME" "$VERSION_CODENAME" | "${sudo_cmd[@]}" tee "$sources_list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
}

# Unpacks the Debian source of $1 under $cache/src and prints the folder.
fetch_source() {
  local pkg=$1 dir
  mkdir -p "$cache/src"
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$cache/src" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
      echo "web.sh: apt-get source $pkg failed" >&2
      exit 1
    }
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  fi
  echo "$dir"
}

# The version of an unpacked source folder: its name after the package's name ($2).
version_of() { basename "$1" | sed "s/^$2-//"; }

emflags="-O2"
build_sdl2() {
  local src prefix
  src=$(fetch_source libsdl2)
  prefix=$cache/sdl2-$(version_of "$src" libsdl2)
  [ -f "$prefix/.done" ] && { echo "$prefix"; return; }
  rm -rf "$prefix" "$cache/build/sdl2"
  emcmake cmake -S "$src" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DCMAKE_C_FLAGS="$emflags" >"$cache/build/sdl2.log" 2>&1
  cmake --build "$cache/build/sdl2" -j "$jobs" >>"$cache/build/sdl2.log" 2>&1
  cmake --install "$cache/build/sdl2" >>"$cache/build/sdl2.log" 2>&1
  touch "$prefix/.done"
  echo "$prefix"
}

build_mixer() {
  local sdl=$1 src prefix
  src=$(fetch_source libsdl2-mixer)
  prefix=$cache/sdl2-mixer-$(version_of "$src" libsdl2-mixer)
  [ -f "$prefix/.done" ] && { echo "$prefix"; return; }
  rm -rf "$prefix" "$cache/build/mixer"
  # Sounds are WAV files: every other decoder stays out.
  emcmake cmake -S "$src" -B "$cache/build/mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL2_DIR="$sdl/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH="$sdl" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
    -DCMAKE_C_FLAGS="$emflags" >"$cache/build/mixer.log" 2>&1
  cmake --build "$cache/build/mixer" -j "$jobs" >>"$cache/build/mixer.log" 2>&1
  cmake --install "$cache/build/mixer" >>"$cache/build/mixer.log" 2>&1
  touch "$prefix/.done"
  echo "$prefix"
}

build_freetype() {
  local src prefix
  src=$(fetch_source freetype)
  prefix=$cache/freetype-$(version_of "$src" freetype)
  [ -f "$prefix/.done" ] && { echo "$prefix"; return; }
  rm -rf "$prefix" "$cache/build/freetype"
  emcmake cmake -S "$src" -B "$cache/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DCMAKE_C_FLAGS="$emflags" >"$cache/build/freetype.log" 2>&1
  cmake --build "$cache/build/freetype" -j "$jobs" >>"$cache/build/freetype.log" 2>&1
  cmake --install "$cache/build/freetype" >>"$cache/build/freetype.log" 2>&1
  touch "$prefix/.done"
  echo "$prefix"
}

# Bullet: the three unity sources of the parts the game uses, into one static library.
build_bullet() {
  local src prefix o
  src=$(fetch_source bullet)
  prefix=$cache/bullet-$(version_of "$src" bullet)
  [ -f "$prefix/.done" ] && { echo "$prefix"; return; }
  rm -rf "$prefix"
  mkdir -p "$prefix/lib" "$prefix/include/bullet" "$prefix/obj"
  for o in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
    echo "$src/src/$o.cpp"
  done | xargs -P "$jobs" -I{} sh -c 'em++ -O2 -w -I"$1/src" -c "$2" -o "$3/obj/$(basename "$2" .cpp).o"' _ "$src" {} "$prefix"
  emar rcs "$prefix/lib/libbullet.a" "$prefix"/obj/*.o
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  rm -rf "$prefix/obj"
  touch "$prefix/.done"
  echo "$prefix"
}

# SQLite: the amalgamation, single-threaded, no extension loading.
build_sqlite() {
  local src prefix
  src=$(fetch_source sqlite3)
  prefix=$cache/sqlite3-$(version_of "$src" sqlite3)
  [ -f "$prefix/.done" ] && { echo "$prefix"; return; }
  rm -rf "$prefix" "$cache/build/sqlite3"
  mkdir -p "$prefix/lib" "$prefix/include" "$cache/build/sqlite3"
  (cd "$cache/build/sqlite3" && "$src/configure" >/dev/null 2>&1 && make -s sqlite3.c >/dev/null 2>&1)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$cache/build/sqlite3/sqlite3.c" \
    -o "$cache/build/sqlite3/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite3/sqlite3.o"
  cp "$cache/build/sqlite3/sqlite3.h" "$cache/build/sqlite3/sqlite3ext.h" "$prefix/include/"
  touch "$prefix/.done"
  echo "$prefix"
}

mkdir -p "$cache/build"
libs_start=$(date +%s)
sdl_prefix=$(build_sdl2)
mixer_prefix=$(build_mixer "$sdl_prefix")
freetype_prefix=$(build_freetype)
bullet_prefix=$(build_bullet)
sqlite_prefix=$(build_sqlite)
echo "web: libraries ready in $(( $(date +%s) - libs_start )) s ($cache)"
[ "$libs_only" = 1 ] && exit 0

# --- the game -------------------------------------------------------------------------------------
out=${PLUGLINE_WEB_BUILD_DIR:-$root/build-web}
mkdir -p "$out"
# Header-only libraries from Debian, seen through a folder of their own (the system's include folder
# holds headers for this machine, not for WebAssembly).
headers=$cache/headers
mkdir -p "$headers"
for h in nlohmann glm stb; do [ -e "$headers/$h" ] || ln -s "/usr/include/$h" "$headers/$h"; done

# The content the page downloads: the game's content folder with the font cut down to the glyphs the
# game's texts use.
stage=$out/stage/content
rm -rf "$out/stage"
mkdir -p "$stage"
cp -r content/. "$stage/"
mkdir -p "$stage/fonts"
/usr/bin/python3 scripts/web_font_subset.py --content content --sources game engine apps --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
  --out "$stage/fonts/wqy-microhei.ttf"
cp /usr/share/doc/fonts-wqy-microhei/copyright "$stage/fonts/wqy-microhei.copyright"

game_start=$(date +%s)
# The compiler cache keeps rebuilds of an unchanged tree cheap.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/plugline-ccache}
  # Paths inside the checkout are hashed relative to it, so that a clone elsewhere (a CI checkout)
  # finds what another one compiled.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-15G}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Optimised for speed: a phone's frame rate matters more than the download. For size,
# PLUGLINE_WEB_OPT=-Os PLUGLINE_WEB_LINK_OPT=-Oz cut the gzipped program by about 8 % but the bot took
# half as long again over its first two stages in the browser.
opt=${PLUGLINE_WEB_OPT:--O2}
link_opt=${PLUGLINE_WEB_LINK_OPT:--O2}
# Warnings are errors here too, as in the native build (PLUGLINE_WERROR=OFF lets them pass).
emcmake cmake -S . -B "$out/cmake" -G Ninja -DPLUGLINE_WEB=ON -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DPLUGLINE_WERROR="${PLUGLINE_WERROR:-ON}" \
  -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="$link_opt" \
  -DPLUGLINE_WEB_PREFIXES="$sdl_prefix;$mixer_prefix;$freetype_prefix;$bullet_prefix;$sqlite_prefix" \
  -DPLUGLINE_WEB_HEADERS="$headers" -DPLUGLINE_WEB_CONTENT="$stage" >"$out/configure.log" 2>&1 || {
  cat "$out/configure.log" >&2
  exit 1
}
bin=$out/cmake/bin
# The data file is packed at link time: the program is linked again when the staged content changed.
stage_sum=$(cd "$out/stage" && find . -type f -print0 | sort -z | xargs -0 sha1sum | sha1sum | cut -d' ' -f1)
if [ "$(cat "$out/stage.sha1" 2>/dev/null)" != "$stage_sum" ]; then
  rm -f "$bin/plugline.js"
fi
cmake --build "$out/cmake" -j "$jobs" --target plugline
echo "$stage_sum" >"$out/stage.sha1"
cp "$bin/plugline.js" "$bin/plugline.wasm" "$bin/plugline.data" "$out/"
cp packaging/web/index.html packaging/web/page.js "$out/"
cp packaging/icons/plugline-128.png "$out/icon.png"
# Compressed copies, served to browsers that take them.
for f in plugline.js plugline.wasm plugline.data page.js index.html; do
  gzip -9 -k -f -n "$out/$f"
done
echo "web: game built in $(( $(date +%s) - game_start )) s: $out"
for f in plugline.wasm plugline.data plugline.js; do
  printf '  %-14s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$out/$f")" "$(stat -c %s "$out/$f.gz")"
done

# --bot-all: tests/web/bot-all.js plays every stage in headless Chromium and in build/bin/plugline.
if [ "$run_bot_all" = 1 ]; then
  [ -d "$cache/node/node_modules/playwright-core" ] || (mkdir -p "$cache/node" && cd "$cache/node" &&
    npm install --no-audit --no-fund --no-save --prefix . playwright-core@1.66.1 >/dev/null)
  PLUGLINE_WEB_NODE_MODULES=$cache/node/node_modules exec node tests/web/bot-all.js --build "$out"
fi
if [ "$run_tests" = 1 ]; then
  # playwright-core from npm drives Debian's Chromium; it is kept with the library cache.
  modules=$cache/node/node_modules
  if [ ! -d "$modules/playwright-core" ]; then
    mkdir -p "$cache/node"
    (cd "$cache/node" && npm install --no-audit --no-fund --no-save --prefix . playwright-core@1.66.1 >/dev/null)
  fi
  PLUGLINE_WEB_NODE_MODULES=$modules exec node tests/web/suite.js --build "$out"
fi
[ "$serve" = 1 ] || exit 0
exec /usr/bin/python3 scripts/web_serve.py --dir "$out" --port "$port"
