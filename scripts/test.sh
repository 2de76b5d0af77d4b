#!/usr/bin/env bash
# Builds everything and runs every test. Rendering tests need a display: without one the whole run
# goes under a virtual X server with software GL.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/install-deps.sh
# The format check (scripts/format-scope.txt narrows it while branches are merged; without that file
# it covers the whole tree) and a build in which every warning is an error.
bash scripts/format.sh --check --scoped
# No new plain pointer to a scene object in game/ headers (engine/scene/Object.h says which are kept).
python3 scripts/scene_pointer_fields.py
PLUGLINE_WERROR=${PLUGLINE_WERROR:-ON} bash scripts/build.sh
build_dir=${PLUGLINE_BUILD_DIR:-build}
jobs=${PLUGLINE_JOBS:-$(nproc)}
built=$(date +%s)
echo "build: $((built - start)) s"

ctest_cmd=(ctest --test-dir "$build_dir" --output-on-failure --timeout 600 -j "$jobs")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest_cmd[@]}"
else
  "${ctest_cmd[@]}"
fi
echo "tests: $(( $(date +%s) - built )) s"
# The browser build and its suite (tests/web): where the library cache is there (scripts/web.sh made it
# once, so a run costs the game's build and the suite) or with PLUGLINE_WEB=1; PLUGLINE_WEB=0 leaves it
# out. Without the cache a run would first build the libraries and the whole game for WebAssembly.
web_cache=${PLUGLINE_WEB_CACHE:-$HOME/.cache/plugline-web}
if [ "${PLUGLINE_WEB:-}" = 1 ] || { [ "${PLUGLINE_WEB:-}" != 0 ] && compgen -G "$web_cache/sdl2-*/.done" >/dev/null; }; then
  web_start=$(date +%s)
  bash scripts/web.sh --test
  echo "browser: $(( $(date +%s) - web_start )) s"
else
  echo "browser: suite skipped (no library cache in $web_cache; PLUGLINE_WEB=1 builds it once)"
fi
# The sanitized reliability run (clang, ASan + UBSan, fuzzers); PLUGLINE_SKIP_SANITIZE=1 leaves it out.
if [ "${PLUGLINE_SKIP_SANITIZE:-0}" != 1 ]; then
  sanitize_start=$(date +%s)
  bash scripts/sanitize.sh
  echo "sanitized: $(( $(date +%s) - sanitize_start )) s"
fi
