#!/usr/bin/env bash
# Builds everything and runs the test suite twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes the file parsers for a while,
# then builds the WebAssembly game and runs it in headless Chromium and its simulator under
# Node (./web.sh --test). `./test.sh --quick` runs only the first.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh test

jobs=$(nproc 2>/dev/null || echo 2)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DBINGO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

# The normal build also makes the MPI bingo-sim and runs it under mpirun on this machine.
run_suite build -DBINGO_MPI=ON
if [ "${1:-}" != "--quick" ]; then
  # Benchmarks are not run by the suite, so the sanitizer build skips them; Open MPI's own
  # start-up leaks would drown the leak checker, so it skips MPI too.
  run_suite build-asan -DBINGO_SANITIZE=ON -DBINGO_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
  # The parsers of the files a player or a deployment hands the game, under libFuzzer.
  ./scripts/fuzz.sh 15
  ./web.sh --test
  # The download the documentation gives is the one just built.
  ./scripts/measure.sh --check download
fi
