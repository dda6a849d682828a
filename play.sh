#!/usr/bin/env bash
# Builds the game (Release, without the tests and benchmarks) in build-play/ and starts it;
# arguments are passed on to the game. ./test.sh keeps its own build folders, so switching
# between the two rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh play
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DBINGO_TESTS=OFF -DBINGO_BENCHMARKS=OFF >/dev/null
cmake --build build-play -j "$(nproc 2>/dev/null || echo 2)" --target videobingo
exec build-play/app/videobingo "$@"
