#!/usr/bin/env bash
# Builds the browser game at -O2, -Os and -Oz beside the usual build and measures each in the
# same run, taking turns, so a shared machine's load falls on all of them alike:
#   ./scripts/web-opt-compare.sh [ROUNDS]
# Prints "LEVEL figure value" lines: the bytes on the wire and the main thread's time per frame
# while balls drop (the libraries stay as scripts/web-libs.sh builds them).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
./web.sh --build >/dev/null
cache=${BINGO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/videobingo-web}
export NODE_PATH=$cache/node/node_modules:/usr/share/nodejs
prefix=$cache/prefix
for level in O2 Os Oz; do
  dir=build-web/opt-$level
  emcmake cmake -S . -B "$dir/wasm" -DCMAKE_BUILD_TYPE=MinSizeRel \
    "-DCMAKE_CXX_FLAGS_MINSIZEREL=-$level -DNDEBUG" "-DCMAKE_C_FLAGS_MINSIZEREL=-$level -DNDEBUG" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBINGO_HOST_ASSET_GENERATOR="$PWD/build-web/host/assets/asset_generator" \
    -DBINGO_WEB_SITE="$PWD/$dir/site" -DBINGO_WEB_SITE_CACHE="$cache/site" >/dev/null
  cmake --build "$dir/wasm" -j "${BINGO_WEB_JOBS:-$(nproc)}" >/dev/null
done
for round in $(seq "$rounds"); do
  for level in O2 Os Oz; do
    node web/measure.js --site "build-web/opt-$level/site" --runs 1 --lighthouse 0 --frames 6 |
      grep -E '^bytes\.(raw|wire)\.(videobingo\.wasm|total) |^drop\.|^first_frame\.ms ' | sed "s/^/$level /"
  done
done
