#!/bin/sh
# Installs the build into a fresh prefix, moves the prefix somewhere else, and runs the installed game
# from there: it must find its content and fonts beside its executable, and the level bot must win.
#   install_and_move.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/plugline-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/first" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
mv "$work/first" "$work/moved"
prefix=$work/moved

for file in bin/plugline bin/plugline-content-check share/plugline/project.json share/applications/plugline.desktop; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/plugline.png" ] || fail "no ${size}x${size} icon"
done
ls "$prefix"/share/plugline/fonts/*.tt[cf] >/dev/null 2>&1 || fail "no font under share/plugline/fonts"
ls "$prefix"/share/plugline/fonts/*.copyright >/dev/null 2>&1 || fail "no font licence beside the fonts"
grep -q "^Exec=plugline$" "$prefix/share/applications/plugline.desktop" || fail "the desktop entry does not start plugline"

# Away from the build and source trees, with nothing in the environment pointing at content or fonts.
cd "$work"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u PLUGLINE_CONTENT -u PLUGLINE_FONT "$prefix/bin/plugline" "$@"; }

[ "$(run --version)" = "plugline $version" ] || fail "--version says \"$(run --version)\", not \"plugline $version\""

out=$(run --headless --frames 30 -v --data-dir "$work/data" 2>&1) || fail "headless run: $out"
echo "$out" | grep -qF "content: $prefix/share/plugline (beside the executable)" ||
    fail "the moved game did not take its content from beside itself: $out"

# A drawn frame (offscreen without a display) loads the fonts; they must be the installed ones.
out=$(run --frames 2 --screenshot "$work/shot.png" -v --data-dir "$work/data" 2>&1) || fail "screenshot run: $out"
echo "$out" | grep -qF "fonts: $prefix/share/plugline/fonts/" || fail "the moved game did not use its own fonts: $out"
[ -s "$work/shot.png" ] || fail "no screenshot"

out=$(run --headless --autoplay --stages 2 --data-dir "$work/bot" 2>&1) || fail "the bot did not win from the moved prefix: $out"
echo "$out" | grep -qF "bot: 2 stages won" || fail "unexpected bot summary: $out"

# The installed checker finds the installed content, loads and checks all of it and solves every board.
# Proving each board by play is the content_check test's (the same content, played from the build
# tree); the bot above has already played from the moved prefix.
out=$(env -u PLUGLINE_CONTENT "$prefix/bin/plugline-content-check" --no-play 2>&1) || true
echo "$out" | grep -q "^content check: [0-9]* scenes, [0-9]* templates, 0 faults$" ||
    fail "content check of the installed content: $out"
echo "$out" | grep -q "^boards: [0-9]* checked, 0 proven by play, 0 not proven, 0 refused, 0 repeating another" ||
    fail "the installed checker did not solve every board: $out"
! echo "$out" | grep -q "^error:" || fail "content check of the installed content: $out"
echo "install and move: ok ($prefix)"
