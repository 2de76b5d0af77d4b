#!/usr/bin/env bash
# The reliability suite's sanitizer half: a clang build with ASan + UBSan (LSan comes with ASan) and the
# libFuzzer harnesses, into build-sanitize/ (or $PLUGLINE_SANITIZE_DIR). Builds only what it runs: the
# game, the fuzzers and the storage and engine tests. Runs those tests, a short fuzz of each harness
# ($PLUGLINE_FUZZ_RUNS inputs from a fixed seed, default 4000) and the bot over three stages, all sanitized.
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
# -O1 with line tables only: sanitizer reports keep file and line, and the build takes far less time.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER="$cxx" -DPLUGLINE_SANITIZE="address;undefined" -DPLUGLINE_FUZZ=ON \
  -DPLUGLINE_BUILD_BENCHMARKS=OFF -DPLUGLINE_FUZZ_RUNS="${PLUGLINE_FUZZ_RUNS:-4000}" >/dev/null
ninja -C "$build_dir" -j "$jobs" plugline fuzz_content fuzz_settings tests_storage tests_engine
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure --timeout 900 -j "$jobs" \
  -R '^(fuzz_|bot_sanitized_stages|StoredSettings|ContentFiles|DataDirectory|AppTest)'
