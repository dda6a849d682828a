#!/usr/bin/env bash
# Prints the documentation's tables of measured figures, each from the command that measures it,
# building what it needs first (a Release build in build-rel/, the package in build-deb/, the
# browser build in build-web/). The figures of the machine (times, rates, CPU) come out as this
# machine gives them now; those of the build alone (sizes, counts) must equal the documentation's,
# which `--check` verifies.
#
#   scripts/measure.sh                  every table
#   scripts/measure.sh SECTION ...      only these: package download sim bench window
#   scripts/measure.sh --check [SECTION ...]
#                                       only the build's own figures (package, download), from
#                                       the builds already there, against docs/; exit 1 naming
#                                       each one that differs
#   JOBS=4 scripts/measure.sh           build with 4 jobs (default: every core)
#   DEB=FILE scripts/measure.sh --check package
#                                       check that package instead of build-deb's (CHECK_SIZE=no:
#                                       all but its size, for a sanitizers' build)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
check=false
sections=()
for arg in "$@"; do
  case $arg in
    --check) check=true ;;
    package | download | sim | bench | window) sections+=("$arg") ;;
    *) echo "usage: scripts/measure.sh [--check] [package|download|sim|bench|window ...]" >&2; exit 2 ;;
  esac
done
if [ ${#sections[@]} -eq 0 ]; then
  if $check; then sections=(package download); else sections=(package download sim bench window); fi
fi
version=$(sed -nE 's/^project\(videobingo VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture 2>/dev/null || echo amd64)
failures=0

# What the times and rates depend on, said once at the top.
if ! $check; then
  model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on ${model:-this machine}, $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo '?') at the start"
fi

wanted() { [[ " ${sections[*]} " == *" $1 "* ]]; }
heading() { $check || printf '\n## %s\n\n' "$1"; }
mib() { awk -v b="$1" 'BEGIN { printf "%.2f MiB", b / 1048576 }'; }

# Under --check the page must hold a row of the same first cell whose sizes (MiB) are each
# within 2 % of the measured ones, as small changes to the code move them a little, and whose
# other words are the same; otherwise rows are printed.
row() {
  local page=$1 line=$2
  if ! $check; then
    echo "$line"
    return 0
  fi
  local label documented
  label=$(cut -d'|' -f1-2 <<<"$line")
  documented=$(grep -F -- "$label|" "$page" | head -n 1 || true)
  if [ -z "$documented" ] || ! awk -v a="$line" -v b="$documented" '
      function sizes(text, out,    n) {
        n = 0
        while (match(text, /[0-9.]+ MiB/)) { out[++n] = substr(text, RSTART, RLENGTH - 4) + 0
          text = substr(text, RSTART + RLENGTH) }
        return n
      }
      BEGIN {
        n = sizes(a, x); m = sizes(b, y)
        if (n != m) exit 1
        for (i = 1; i <= n; i++) if (y[i] < x[i] * 0.98 || y[i] > x[i] * 1.02) exit 1
        gsub(/[0-9.]+ MiB/, "", a); gsub(/[0-9.]+ MiB/, "", b)
        exit a != b
      }'; then
    echo "FAIL: $page holds \"${documented:-no such row}\", but the build measures: $line" >&2
    failures=$((failures + 1))
  fi
}

release_build() {
  $check && return 0
  [ -n "${built:-}" ] && return 0
  cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DBINGO_TESTS=OFF >/dev/null
  cmake --build build-rel -j "$jobs" >/dev/null
  built=yes
}

# The package as docs/install.md makes it, and what it holds.
if wanted package; then
  deb=${DEB:-build-deb/videobingo_${version}_$arch.deb}
  if ! $check; then
    ./scripts/deps.sh play >/dev/null
    cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBINGO_TESTS=OFF -DBINGO_BENCHMARKS=OFF >/dev/null
    cmake --build build-deb -j "$jobs" >/dev/null
    (cd build-deb && cpack -G DEB >/dev/null 2>&1) || { echo "measure: cpack failed in build-deb" >&2; exit 1; }
  fi
  if [ -f "$deb" ]; then
    heading "docs/install.md: the package"
    listing=$(dpkg-deb -c "$deb")
    files=$(grep -c '^-' <<<"$listing")
    data=$(awk '$6 ~ /^\.\/usr\/share\/(videobingo|icons)\// && /^-/ { s += $3 } END { print s + 0 }' <<<"$listing")
    programs=$(awk '$6 ~ /^\.\/usr\/games\// && /^-/ { s += $3 } END { print s + 0 }' <<<"$listing")
    $check || { echo "| the package | figure |"; echo "|---|---|"; }
    # The programs' size depends on the build type, so a check of another build's package (the
    # suite's) allows the package 5 % either way and leaves the programs out.
    name="| \`videobingo_${version}_$arch.deb\` |"
    bytes=$(stat -c %s "$deb")
    if $check && [ "${CHECK_SIZE:-yes}" = no ]; then
      :
    elif $check; then
      documented=$(grep -F -- "$name" docs/install.md | grep -oE '[0-9.]+ MiB' | head -n 1 || true)
      if ! awk -v b="$bytes" -v d="${documented% MiB}" 'BEGIN { exit !(d > 0 && b > d * 1048576 * 0.95 && b < d * 1048576 * 1.05) }'; then
        echo "FAIL: docs/install.md gives the package as ${documented:-nothing}, but it is $(mib "$bytes")" >&2
        failures=$((failures + 1))
      fi
    else
      row docs/install.md "$name $(mib "$bytes") |"
    fi
    row docs/install.md "| files installed | $files |"
    row docs/install.md "| sprites, sounds and icons | $(mib "$data") |"
    $check || row docs/install.md "| the two programs | $(mib "$programs") |"
  else
    echo "FAIL: no $deb (scripts/measure.sh package makes it)" >&2
    failures=$((failures + 1))
  fi
fi

# The browser's download: every file the service worker stores.
if wanted download; then
  if ! $check; then
    ./web.sh --build >/dev/null
  fi
  site=build-web/site
  if [ -f "$site/sw.js" ]; then
    heading "docs/browser.md: the download"
    total=0
    for name in $(grep -oE "'\./[^']+'" "$site/sw.js" | sed -E "s/^'\.\/(.*)'$/\1/"); do
      total=$((total + $(stat -c %s "$site/$name")))
    done
    wasm=$(stat -c %s "$site/videobingo.wasm")
    data=$(stat -c %s "$site/videobingo.data")
    row docs/browser.md "| whole download (page, \`videobingo.js\`, \`.wasm\`, \`.data\`, manifest, icon) | $(mib "$total") (wasm $(mib "$wasm"), data $(mib "$data")) |"
  else
    echo "FAIL: no $site/sw.js (./web.sh --build makes it)" >&2
    failures=$((failures + 1))
  fi
  # The first frame and the frame rate in the browser, from the browser build's own measure.
  if ! $check && grep -q -- '--measure' web.sh; then
    ./web.sh --measure
  fi
fi

if wanted sim; then
  release_build
  heading "docs/simulator.md: speed and scaling"
  scripts/sim-scaling.sh build-rel
  echo
  echo "bingo-sim against the fused loop (scripts/sim-speed.sh):"
  echo
  scripts/sim-speed.sh --build build-rel | sed 's/^/    /'
fi

if wanted bench; then
  release_build
  heading "docs/testing.md: the benchmarks"
  scripts/bench.sh build-rel
fi

# CPU, frame rate and peak memory of the game in a window under Xvfb.
if wanted window; then
  release_build
  heading "docs/testing.md: the game in a window"
  if [ -x scripts/window-cpu.sh ]; then
    echo "| size | screen | measured |"
    echo "|---|---|---|"
    for size in 1920x1080 1280x720; do
      for screen in "ball drop|10:menu.play 40:auto" "idle play screen|10:menu.play" \
          "extra phase|10:menu.play 40:extra" "menu|"; do
        presses=${screen#*|}
        line=$(GAME=build-rel/app/videobingo scripts/window-cpu.sh "$size" 16 -- --fullscreen \
          --no-ads --seed 8 ${presses:+--press "$presses"} | tail -n 1)
        echo "| $size | ${screen%%|*} | $line |"
      done
    done
  else
    echo "(scripts/window-cpu.sh is not in this checkout)"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures measured figures differ from docs/ (scripts/measure.sh prints them)" >&2
  exit 1
fi
