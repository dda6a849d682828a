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

# Under --check the page must hold a row of the same first cell whose numbers, in order, are
# the measured ones: a count exactly, a size (MiB, or 1,000 and more) within 2 %, as small
# changes to the code move them a little; the page's row may go on with numbers of its own.
# Otherwise rows are printed.
row() {
  local page=$1 line=$2
  if ! $check; then
    echo "$line"
    return 0
  fi
  local label documented
  label=$(cut -d'|' -f1-2 <<<"$line")
  documented=$(grep -F -- "$label|" "$page" | head -n 1 || true)
  if [ -z "$documented" ] || ! awk -v a="$(cut -d'|' -f3- <<<"$line")" \
      -v b="$(cut -d'|' -f3- <<<"$documented")" '
      function numbers(text, out, size,    n, s) {
        n = 0
        while (match(text, /[0-9][0-9,]*(\.[0-9]+)?( MiB)?/)) {
          s = substr(text, RSTART, RLENGTH); text = substr(text, RSTART + RLENGTH)
          size[++n] = s ~ / MiB$/ || s ~ /,/; gsub(/[, MiB]/, "", s); out[n] = s + 0
          if (out[n] >= 1000) size[n] = 1
        }
        return n
      }
      BEGIN {
        n = numbers(a, x, big); m = numbers(b, y, unused)
        if (m < n) exit 1
        for (i = 1; i <= n; i++) {
          if (big[i] && (y[i] < x[i] * 0.98 || y[i] > x[i] * 1.02)) exit 1
          if (!big[i] && y[i] != x[i]) exit 1
        }
      }'; then
    echo "FAIL: $page holds \"${documented:-no such row}\", but the build measures: $line" >&2
    echo "      (it moves with the code: run $remeasure, which builds and measures, and copy its row into $page)" >&2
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
  remeasure="scripts/measure.sh package"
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
        echo "      (it moves with the code: run $remeasure, which builds and measures, and copy its row into docs/install.md)" >&2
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

# The browser build's figures, from its own measure (`./web.sh --measure`, "name value" lines).
# A check needs no browser: only the bytes, from the site as built.
if wanted download; then
  remeasure="scripts/measure.sh download"
  site=build-web/site
  if $check; then
    figures=$(node -e '
      const { firstVisit } = require("./web/tests/wire");
      const { files, total } = firstVisit(process.argv[1]);
      for (const f of files) {
        const name = f.name.replace(/\.[0-9a-f]{10}\./, ".");
        console.log(`bytes.raw.${name} ${f.raw}`);
        console.log(`bytes.wire.${name} ${f.wire}`);
      }
      console.log(`bytes.raw.total ${total.raw}`);
      console.log(`bytes.wire.total ${total.wire}`);' "$site" 2>&1) ||
      { echo "FAIL: no browser build to measure in $site (./web.sh --build makes it): $figures" >&2
        failures=$((failures + 1)); figures=; }
  else
    figures=$(./web.sh --measure --lighthouse 3 | grep -E '^[a-z0-9_.-]+ ')
  fi
  if [ -n "$figures" ]; then
    heading "docs/browser.md: the browser build"
    $check || { echo "| what | figure |"; echo "|---|---|"; }
    while IFS= read -r line; do
      case $line in
        "| bytes"* | "| \`videobingo"* | "| the three icons"*) row docs/browser.md "$line" ;;
        *) $check || echo "$line" ;;
      esac
    done < <(awk '
      function commas(n,    s, out) { s = sprintf("%d", n); out = ""
        while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) }
        return s out }
      function seconds(ms) { return sprintf("%.1f", ms / 1000) }
      function spread(list,    a, n, i, lo, hi) { n = split(list, a, ","); lo = hi = a[1]
        for (i = 2; i <= n; i++) { if (a[i] + 0 < lo + 0) lo = a[i]; if (a[i] + 0 > hi + 0) hi = a[i] }
        return seconds(lo) " to " seconds(hi) " s" }
      { v[$1] = $2 }
      $1 ~ /^bytes\.wire\./ && $1 != "bytes.wire.total" { name = substr($1, 12); wire[name] = $2 }
      $1 ~ /^bytes\.raw\./ { raw[substr($1, 11)] = $2 }
      function lighthouse(way,    p) { p = "lighthouse." way "."
        return "performance " v[p "performance"] ", accessibility " v[p "accessibility"] \
          ", best practices " v[p "best-practices"] ", SEO " v[p "seo"] \
          ": first contentful paint " seconds(v[p "first-contentful-paint.ms"]) " s, largest contentful paint " \
          seconds(v[p "largest-contentful-paint.ms"]) " s, total blocking time " int(v[p "total-blocking-time.ms"]) \
          " ms, layout shift " v[p "cumulative-layout-shift.ms"] ", speed index " seconds(v[p "speed-index.ms"]) " s" }
      END {
        printf "| bytes on the wire, first visit | %s (%s unpacked) |\n", commas(v["bytes.wire.total"]), commas(v["bytes.raw.total"])
        printf "| `videobingo.wasm` | %s on the wire (%s unpacked) |\n", commas(wire["videobingo.wasm"]), commas(raw["videobingo.wasm"])
        printf "| `videobingo.data` (the squeezed sprites and the two cut fonts) | %s (%s) |\n", commas(wire["videobingo.data"]), commas(raw["videobingo.data"])
        printf "| `videobingo-art.wasm` and `.js` (the art workers) | %s (%s) |\n", commas(wire["videobingo-art.wasm"] + wire["videobingo-art.js"]), commas(raw["videobingo-art.wasm"] + raw["videobingo-art.js"])
        rest = 0; icons = 0
        for (n in wire) {
          if (n ~ /^icon-/) icons += wire[n]
          else if (n !~ /^videobingo(-art)?\.(wasm|data)$/ && n != "videobingo-art.js") rest += wire[n]
        }
        printf "| `videobingo.js`, `page.js`, the page, manifest, service worker | %s |\n", commas(rest)
        printf "| the three icons (192, 512 and the maskable 512) | %s |\n", commas(icons)
        if ("first_frame.ms" in v)
          printf "| first frame after opening the page | %s, median %s s (downloads in at %s s, art made at %s s) |\n", spread(v["first_frame.ms.runs"]), seconds(v["first_frame.ms"]), sprintf("%.2f", v["page.downloaded.ms"] / 1000), sprintf("%.2f", v["page.drawn.ms"] / 1000)
        if ("drop.frames_per_second" in v)
          printf "| frames while the balls drop | %s a second; the main thread busy %s ms a frame (median), %s ms at the 90th percentile |\n", v["drop.frames_per_second"], v["drop.frame_main_thread.ms.median"], v["drop.frame_main_thread.ms.p90"]
        if ("lighthouse.sideways.performance" in v)
          printf "| Lighthouse, mobile, phone sideways (median of its runs) | %s |\n", lighthouse("sideways")
        if ("lighthouse.upright.performance" in v)
          printf "| the same, phone upright | %s |\n", lighthouse("upright")
      }' <<<"$figures")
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
  # window-cpu.sh prints a line a run on standard output and the table of the lowest and
  # highest figures on standard error: the table is what the page shows.
  scripts/window-cpu.sh --game now=build-rel/app/videobingo --size 1920x1080 --size 3840x2160 \
    --runs 3 --seconds 8 --settle 4 2>&1 >/dev/null
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures measured figures differ from docs/ (scripts/measure.sh prints them)" >&2
  exit 1
fi
