#!/usr/bin/env bash
# Configures and builds everything into build/ (or $PLUGLINE_BUILD_DIR), installing what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${PLUGLINE_BUILD_DIR:-build}
build_type=${PLUGLINE_BUILD_TYPE:-RelWithDebInfo}
jobs=${PLUGLINE_JOBS:-$(nproc)}
# A compiler cache kept outside the clone: a fresh build directory (CI, a second clone, a branch switch)
# compiles only what really changed. Set CMAKE_CXX_COMPILER_LAUNCHER yourself to choose otherwise.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/plugline-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # Room for an ordinary and a sanitized tree side by side (ccache's own default of 5 GB holds
  # about one and a half, so each suite evicted the other's objects).
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-15G}
fi
# Every compiler warning is an error, as in CI, so that this and scripts/test.sh share one build tree
# (a different value reconfigures and rebuilds everything). PLUGLINE_WERROR=OFF lets warnings pass.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DPLUGLINE_WERROR="${PLUGLINE_WERROR:-ON}" >/dev/null
ninja -C "$build_dir" -j "$jobs" "$@"
