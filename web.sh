#!/usr/bin/env bash
# The game in a browser. Installs what is missing, builds the libraries from Debian's source
# packages (once, into a cache outside the checkout), builds the game to build-web/site and
# serves it on a local port.
#
#   ./web.sh               build, then serve on http://localhost:8080/ (PORT=... for another)
#   ./web.sh --lan         the same, served to the local network too (a phone on the same Wi-Fi)
#   ./web.sh --build       only build
#   ./web.sh --test        build, then run the browser and Node tests
#   ./web.sh --measure     build, then print the figures of web/measure.js ("name value" lines:
#                          bytes per file, first frame, frame rate, Lighthouse); its options
#                          follow, e.g. ./web.sh --measure --lighthouse 3 --art
set -euo pipefail
cd "$(dirname "$0")"

mode=serve
bind=127.0.0.1
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  --test) mode=test ;;
  --measure) mode=measure ;;
  --lan) bind=0.0.0.0 ;;
  *)
    echo "usage: ./web.sh [--build | --test | --measure [OPTIONS] | --lan]" >&2
    exit 2
    ;;
esac
[ "$mode" = measure ] || [ $# -le 1 ] || {
  echo "usage: ./web.sh [--build | --test | --measure [OPTIONS] | --lan]" >&2
  exit 2
}

# Debian's emscripten runs its JavaScript tools on Debian's Node modules (node-acorn), which a
# Node from elsewhere does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

jobs=${BINGO_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
export BINGO_WEB_JOBS=$jobs
cache=${BINGO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/videobingo-web}
export BINGO_WEB_CACHE=$cache

if [ "$mode" = test ] || [ "$mode" = measure ]; then
  ./scripts/web-deps.sh --test
else
  ./scripts/web-deps.sh
fi

# The asset generator runs here, natively: drawing the sprites needs no browser. The tests
# also open a native bingo-sim's HTML report in the browser.
cmake -S . -B build-web/host -DCMAKE_BUILD_TYPE=Release -DBINGO_BENCHMARKS=OFF >/dev/null
host_targets=(asset_generator)
[ "$mode" = test ] && host_targets+=(bingo-sim)
cmake --build build-web/host -j "$jobs" --target "${host_targets[@]}"

prefix=$(./scripts/web-libs.sh | tail -n 1)

emcmake cmake -S . -B build-web/wasm -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DBINGO_HOST_ASSET_GENERATOR="$PWD/build-web/host/assets/asset_generator" \
  -DBINGO_WEB_SITE="$PWD/build-web/site" -DBINGO_WEB_SITE_CACHE="$cache/site" >/dev/null
cmake --build build-web/wasm -j "$jobs"

site=build-web/site
echo "web: the page is in $site"

case "$mode" in
  build) ;;
  test)
    NODE_PATH="$cache/node/node_modules:$NODE_PATH" node --test web/tests/site.test.js \
      web/tests/reader.test.js web/tests/page.test.js web/tests/lighthouse.test.js \
      web/tests/sim.test.js web/tests/report.test.js
    ;;
  measure)
    shift
    NODE_PATH="$cache/node/node_modules:$NODE_PATH" node web/measure.js "$@"
    ;;
  serve)
    port=${PORT:-8080}
    echo "web: serving $site on port $port (Ctrl+C stops)"
    if [ "$bind" = 0.0.0.0 ]; then
      for address in $(hostname -I 2>/dev/null); do
        case "$address" in *:*) ;; *) echo "web: on the local network: http://$address:$port/" ;; esac
      done
    fi
    exec /usr/bin/python3 web/serve.py --port "$port" --bind "$bind" --directory "$site"
    ;;
esac
