#!/usr/bin/env bash
# Configures and builds everything into build/ (or $PLUGLINE_BUILD_DIR), installing what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${PLUGLINE_BUILD_DIR:-build}
build_type=${PLUGLINE_BUILD_TYPE:-RelWithDebInfo}
jobs=${PLUGLINE_JOBS:-$(nproc)}
# PLUGLINE_WERROR=ON (scripts/test.sh sets it) makes every compiler warning an error.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DPLUGLINE_WERROR="${PLUGLINE_WERROR:-OFF}" >/dev/null
ninja -C "$build_dir" -j "$jobs" "$@"
