#!/usr/bin/env bash
# Measures the windowed game under a virtual X server (Xvfb, no GPU): the processor time it
# takes in per cent of one core, the frames it runs and draws a second (from the frame-rate
# line the game's debug log writes every second with --log-frames) and its peak resident
# memory, at given window sizes and in given scenes, full screen.
#
#   scripts/window-cpu.sh [--game NAME=PROGRAM]... [--size WxH]... [--scene NAME]...
#                         [--runs N] [--seconds S] [--settle S] [-- GAME OPTIONS...]
#
#   --game     a build to measure (repeatable; default now=build/app/videobingo); with more
#              than one, the runs take turns, so the builds meet the same load
#   --size     the screen size (repeatable, default 1920x1080)
#   --scene    menu (the main menu), idle (the play screen before a hand), drop (automatic
#              play: hand after hand of ball drops), extra (the extra phase, cards blinking);
#              repeatable or comma-separated, default all four
#   --runs     runs of each build, size and scene (default 3)
#   --seconds  seconds measured in a run (default 8), after --settle seconds (default 4)
#   after --    more options for the game
#
# Prints one line a run on standard output, words of KEY=VALUE that another script can read:
#   build=now size=1920x1080 scene=drop run=1 seconds=8.02 cpu=2.31 fps=60.0 run_fps=60.0 peak_mb=104
# cpu is per cent of one core from the game's own processor clock (every thread), fps the
# frames drawn a second (what the player sees change), run_fps the frames the loop ran a second
# (it sleeps through frames that would change nothing), peak_mb the peak resident memory;
# cpu_proc is the same processor time read from /proc in the kernel's clock ticks (1/100 s,
# so coarse over a few seconds). A build older than --log-frames gets cpu_proc only, and
# cpu, fps and run_fps of "na".
# A table of the lowest and highest figures of each build, size and scene follows on standard
# error. The X server's own work (copying pixels to its screen) is not counted, as a
# compositor's would not be on a desktop. Needs xvfb: scripts/deps.sh measure.
set -euo pipefail
cd "$(dirname "$0")/.."

games=() sizes=() scenes=() runs=3 seconds=8 settle=4 extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --game) games+=("$2"); shift 2 ;;
    --size) sizes+=("$2"); shift 2 ;;
    --scene) IFS=, read -ra s <<<"$2"; scenes+=("${s[@]}"); shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "window-cpu.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
[ ${#games[@]} -gt 0 ] || games=("now=build/app/videobingo")
[ ${#sizes[@]} -gt 0 ] || sizes=(1920x1080)
[ ${#scenes[@]} -gt 0 ] || scenes=(menu idle drop extra)

command -v Xvfb >/dev/null || { echo "window-cpu.sh: no Xvfb: run scripts/deps.sh measure" >&2; exit 1; }
for g in "${games[@]}"; do
  program=${g#*=}
  [ "$program" != "$g" ] || { echo "window-cpu.sh: --game takes NAME=PROGRAM, not $g" >&2; exit 2; }
  [ -x "$program" ] || { echo "window-cpu.sh: no program $program: build it first" >&2; exit 1; }
done
for s in "${sizes[@]}"; do
  [[ $s =~ ^[0-9]+x[0-9]+$ ]] || { echo "window-cpu.sh: --size takes WxH, not $s" >&2; exit 2; }
done

presses() {
  case $1 in
    menu) ;;
    idle) echo "10:menu.play" ;;
    drop) echo "10:menu.play 40:auto" ;;
    extra) echo "10:menu.play 40:extra" ;;
    *) echo "window-cpu.sh: unknown scene $1 (menu, idle, drop, extra)" >&2; return 2 ;;
  esac
}
for scene in "${scenes[@]}"; do presses "$scene" >/dev/null; done

work=$(mktemp -d)
results=$(mktemp)
xpid= gpid=
cleanup() {
  [ -z "$gpid" ] || kill "$gpid" 2>/dev/null || true
  [ -z "$xpid" ] || kill "$xpid" 2>/dev/null || true
  rm -rf "$work" "$results"
}
trap cleanup EXIT

# One run: prints its line.
measure() {
  local name=$1 program=$2 size=$3 scene=$4 run=$5
  local press; press=$(presses "$scene")
  rm -f "$work"/*
  # Xvfb picks a free display and writes its number to the file.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "window-cpu.sh: Xvfb did not start" >&2; return 1; }
  local args=(--no-sound --fullscreen --no-ads --seed 8 --preferences "$work/prefs")
  local logs=0
  local help; help=$("$program" --help 2>/dev/null || true)
  if [[ $help == *--log-frames* ]]; then
    args+=(--log-frames)
    logs=1
  fi
  [ -z "$press" ] || args+=(--press "$press")
  DISPLAY=:$(cat "$work/display") "$program" "${args[@]}" "${extra[@]}" >/dev/null 2>"$work/log" &
  gpid=$!
  sleep "$settle"
  local ticks0 ticks1
  ticks0=$(awk '{ print $14 + $15 }' "/proc/$gpid/stat")
  sleep "$seconds"
  ticks1=$(awk '{ print $14 + $15 }' "/proc/$gpid/stat")
  sleep 1.5  # the last second's line
  local peak
  peak=$(awk '/VmHWM/ { printf "%d", $2 / 1024 }' "/proc/$gpid/status" 2>/dev/null || echo 0)
  local proc
  proc=$(awk -v t=$((ticks1 - ticks0)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "%.2f", t * 100 / hz / s }')
  kill "$gpid" 2>/dev/null || true
  wait "$gpid" 2>/dev/null || true
  gpid=
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  xpid=
  local head="build=$name size=$size scene=$scene run=$run"
  if [ "$logs" = 0 ]; then
    echo "$head seconds=$seconds cpu=na fps=na run_fps=na peak_mb=$peak cpu_proc=$proc"
    return
  fi
  # The lines that end after the settling time, up to the measured seconds.
  awk -v settle="$settle" -v want="$seconds" -v head="$head" -v peak="$peak" -v proc="$proc" '
    /^Frames: / {
      run = $2; drawn = $4; secs = $7; cpu = $9
      t += secs
      if (t - secs < settle || s >= want) next
      s += secs; r += run; d += drawn; c += cpu
    }
    END {
      if (s == 0) { print "window-cpu.sh: no frame-rate lines from the game" > "/dev/stderr"; exit 1 }
      printf "%s seconds=%.2f cpu=%.2f fps=%.1f run_fps=%.1f peak_mb=%d cpu_proc=%s\n", head, s,
             c / s / 10, d / s, r / s, peak, proc
    }' "$work/log"
}

for run in $(seq "$runs"); do
  for size in "${sizes[@]}"; do
    for scene in "${scenes[@]}"; do
      for g in "${games[@]}"; do
        measure "${g%%=*}" "${g#*=}" "$size" "$scene" "$run" | tee -a "$results"
      done
    done
  done
done

# The table: lowest-highest of each figure over the runs.
awk '
  { for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    k = v["build"] " " v["size"] " " v["scene"]
    if (!(k in n)) { order[++count] = k }
    n[k]++
    for (f in v) if (f ~ /^(cpu|fps|run_fps|peak_mb|cpu_proc)$/ && v[f] != "na") {
      if (!((k, f) in lo) || v[f] + 0 < lo[k, f]) lo[k, f] = v[f] + 0
      if (!((k, f) in hi) || v[f] + 0 > hi[k, f]) hi[k, f] = v[f] + 0
    }
  }
  function span(k, f, fmt,   a, b) {
    if (!((k, f) in lo)) return "na"
    a = sprintf(fmt, lo[k, f]); b = sprintf(fmt, hi[k, f])
    return a == b ? a : a "-" b
  }
  END {
    print "| build | size | scene | CPU % of a core | from /proc | frames drawn a second | frames run a second | peak MB |"
    print "|---|---|---|---|---|---|---|---|"
    for (i = 1; i <= count; i++) {
      k = order[i]; split(k, p, " ")
      printf "| %s | %s | %s | %s | %s | %s | %s | %s |\n", p[1], p[2], p[3], span(k, "cpu", "%.2f"),
             span(k, "cpu_proc", "%.2f"), span(k, "fps", "%.0f"), span(k, "run_fps", "%.0f"),
             span(k, "peak_mb", "%d")
    }
  }' "$results" >&2
