#!/usr/bin/env bash
# Builds the game and runs it: in a window where there is a display, headless (playing itself and
# printing its progress) where there is none. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh plugline
build_dir=${PLUGLINE_BUILD_DIR:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "$#" -gt 0 ]; then
  exec "$build_dir/bin/plugline" "$@"
fi
echo "no display: the level bot plays headless"
exec "$build_dir/bin/plugline" --headless --autoplay
