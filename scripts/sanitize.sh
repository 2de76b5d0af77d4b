#!/usr/bin/env bash
# The reliability suite's sanitizer half: a clang build with ASan + UBSan (LSan comes with ASan) and the
# libFuzzer harnesses, into build-sanitize/ (or $PLUGLINE_SANITIZE_DIR). Builds the game, the content
# check, the fuzzers and every test program, and runs every test program's tests, a short fuzz of each
# harness ($PLUGLINE_FUZZ_RUNS inputs from a fixed seed, default 4000) and the bot over three stages, all
# sanitized. Left out: the bot's full plays (every stage, each stage from a save, a board three times,
# and content_check, which plays every stage to prove its boards: the checker's tests in tests_debug
# load, check and solve all of the shipped content sanitized) and the install test. The ordinary run
# has them, and here they would add minutes for code the three-stage bot run and the test programs
# already cover. PLUGLINE_SANITIZE_EVERYTHING=1 runs them too.
# Long runs: ninja -C build-sanitize fuzz_long soak_sanitize.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${PLUGLINE_SANITIZE_DIR:-build-sanitize}
jobs=${PLUGLINE_JOBS:-$(nproc)}
cxx=$(command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "sanitize: clang++ is not installed; skipped" >&2
  exit 0
fi
# The same compiler cache as scripts/build.sh: sanitized objects are cached under their own flags.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/plugline-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-15G}
fi
# -O1 with line tables only: sanitizer reports keep file and line, and the build takes far less time.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER="$cxx" -DPLUGLINE_SANITIZE="address;undefined" -DPLUGLINE_FUZZ=ON \
  -DPLUGLINE_BUILD_BENCHMARKS=OFF -DPLUGLINE_FUZZ_RUNS="${PLUGLINE_FUZZ_RUNS:-4000}" >/dev/null
ninja -C "$build_dir" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
skipped='^(content_check|bot_plays_every_stage|bot_plays_stage_[0-9]+_from_a_save|bot_plays_a_board_three_times_in_a_row|install_and_move)$'
[ "${PLUGLINE_SANITIZE_EVERYTHING:-0}" = 1 ] && skipped='^$'
ctest_cmd=(ctest --test-dir "$build_dir" --output-on-failure --timeout 900 -j "$jobs" -E "$skipped")
# The rendering and window tests need a display, as in scripts/test.sh. They open the system's GL
# driver and D-Bus through SDL, which keep a few allocations to the end and are unloaded before the leak
# check can name them: those tests run with ASan and UBSan but without the leak check.
run() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}
status=0
run "${ctest_cmd[@]}" -LE '^(render|window)$' || status=1
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 run "${ctest_cmd[@]}" -L '^(render|window)$' || status=1
exit $status
