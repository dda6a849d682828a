#!/usr/bin/env bash
# Installs what the WebAssembly build needs, only what is missing: the native build's packages,
# emscripten, the source-package tools, the font subsetter and the tools that squeeze, minify and
# compress the site. With --test also Node, Debian's Chromium, puppeteer-core and Lighthouse
# (into the web cache, with no lock file).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

# zopfli squeezes the PNGs, terser minifies the scripts, python3-brotli compresses the files.
packages=(emscripten dpkg-dev python3-fonttools python3-minimal python3-brotli zopfli terser)
if [ "${1:-}" = --test ]; then
  packages+=(chromium)
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "This system has no apt-get. Install these packages (Debian names) and run again:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
  fi
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = --test ]; then
  cache=${BINGO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/videobingo-web}
  node_dir=$cache/node
  # Version 24 is the last that runs on Debian 12's Node 18.
  want=24
  have=$(node -p "require('$node_dir/node_modules/puppeteer-core/package.json').version" 2>/dev/null || true)
  if [ "${have%%.*}" != "$want" ]; then
    echo "Installing puppeteer-core $want into $node_dir"
    mkdir -p "$node_dir"
    npm install --prefix "$node_dir" --no-package-lock --no-save --no-audit --no-fund \
      --loglevel=error "puppeteer-core@$want" >/dev/null
  fi
  # Lighthouse 12, pinned: version 13 wants a newer Node than Debian 12 has. A folder of its
  # own, so that installing one package never prunes the other.
  lighthouse_dir=$cache/lighthouse
  lighthouse=12.8.2
  have=$(node -p "require('$lighthouse_dir/node_modules/lighthouse/package.json').version" 2>/dev/null || true)
  if [ "$have" != "$lighthouse" ]; then
    echo "Installing Lighthouse $lighthouse into $lighthouse_dir"
    mkdir -p "$lighthouse_dir"
    npm install --prefix "$lighthouse_dir" --no-package-lock --no-save --no-audit --no-fund \
      --loglevel=error "lighthouse@$lighthouse" >/dev/null
  fi
fi
