#!/usr/bin/env bash
# Measures the game beside its floors (small programs in benchmarks/floors that do only the bare part of
# the job) in one run, floor and game in turn, several times each, and prints one table:
#   what | floor | Plugline | ratio | goal      (each figure the median, min–max in brackets)
#
#   bash scripts/bench.sh                 build what it needs, then measure (5 runs of each)
#   bash scripts/bench.sh --runs 3        fewer runs
#   bash scripts/bench.sh --no-build      measure what is built (the CMake target `bench` does this)
#   bash scripts/bench.sh --skip-build-row  leave out the incremental-build row (it touches a source)
#   bash scripts/bench.sh --rows start,fps  only those rows (start fps physics memory bot headless build)
# Rendering rows need a display: without one the whole run goes under xvfb-run. The frame-rate row runs
# llvmpipe with two threads (LP_NUM_THREADS=2), as a phone-class budget.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${PLUGLINE_BUILD_DIR:-build}
runs=5
build=1
build_row=1
rows=start,fps,physics,memory,bot,headless,build
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    --skip-build-row) build_row=0; shift ;;
    --rows) rows=$2; shift 2 ;;
    *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ "$build" = 1 ]; then
  bash scripts/build.sh plugline bench_game_measure floor_empty_window floor_bare_bullet >/dev/null
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${PLUGLINE_BENCH_UNDER_X:-}" ] && command -v xvfb-run >/dev/null; then
  exec env PLUGLINE_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --no-build --runs "$runs" --rows "$rows" \
    $([ "$build_row" = 0 ] && echo --skip-build-row)
fi
exec python3 scripts/bench_table.py --build-dir "$build_dir" --runs "$runs" --build-row "$build_row" --rows "$rows"
