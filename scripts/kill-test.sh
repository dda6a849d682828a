#!/usr/bin/env bash
# The long kill run: the real game killed with kill -9 at random moments of automatic play,
# KILLS times (default 1000; the suite runs 300), each kill followed by the checks of the
# suite's StopTest (the files load, the balance equals what the figures and the recall account
# for, an open hand goes on where it stood), then the resume test against a game never stopped.
#   scripts/kill-test.sh [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
jobs=${BINGO_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build >/dev/null
cmake --build build -j "$jobs" --target test_app videobingo
BINGO_KILLS=$kills build/tests/test_app --gtest_filter='StopTest.*'
