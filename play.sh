#!/usr/bin/env bash
# Builds the game and starts it; arguments are passed on to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ ! -x build/app/videobingo ]; then
  echo "The game itself is not built yet; ./test.sh builds and tests what exists." >&2
  exit 1
fi
exec build/app/videobingo "$@"
