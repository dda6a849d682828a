#!/usr/bin/env bash
# bingo-sim's sequential run beside the same run written as one loop (bench/fused_run.cpp),
# alternating, so that both see the same machine: each round times the fused loop and then
# bingo-sim on every instruction-set path the processor runs (the order reversed every other
# round), and the end gives each path's time over the fused loop's: the median, the lowest and
# the highest of the rounds' ratios, and the ratio of the fastest runs (on a busy machine the
# fastest run of each is the one least disturbed). Times are the processes' CPU time (user +
# system), which a busy machine disturbs less than the wall clock; the wall clock's medians
# follow.
#
#   scripts/sim-speed.sh [--build DIR] [--sim PROGRAM] [--rounds N] [--hands N] [--seed N]
#                        [-- bingo-sim options]
#
# DIR is a Release build with the benchmarks (default build-rel); --sim times another bingo-sim
# (an older build, say) against the same fused loop. Both programs print the same summary, which
# the script checks once before timing.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-rel
sim=
rounds=9
hands=5000000
seed=1
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --sim) sim=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --hands) hands=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *)
      echo "usage: $0 [--build DIR] [--sim PROGRAM] [--rounds N] [--hands N] [--seed N] [-- options]" >&2
      exit 2
      ;;
  esac
done

sim=${sim:-$build/app/sim/bingo-sim}
fused=$build/bench/fused-run
for program in "$sim" "$fused"; do
  if [ ! -x "$program" ]; then
    echo "$0: $program is missing: cmake --build $build --target bingo-sim fused-run" >&2
    exit 1
  fi
done
args=(--sequential --hands "$hands" --seed "$seed" "${extra[@]}")

# The paths this processor runs: bingo-sim's own choice first, then each narrower one.
flags=$(grep -m1 '^flags' /proc/cpuinfo 2>/dev/null || true)
has() { for f in "$@"; do [[ " $flags " == *" $f "* ]] || return 1; done; }
if has avx512f avx512bw avx512vl avx512dq avx2 bmi2; then
  paths=(dispatched avx2 portable)
elif has avx2 bmi2; then
  paths=(dispatched portable)
else
  paths=(dispatched)
fi

summary() { grep -v '^throughput'; }
if ! diff <("$fused" "${args[@]}" | summary) <("$sim" "${args[@]}" --quiet | summary) >/dev/null; then
  echo "$0: the fused loop and bingo-sim disagree on ${args[*]}" >&2
  exit 1
fi

# Runs one program; prints its CPU seconds and its wall seconds.
timed() {
  local TIMEFORMAT='%U %S %R'
  local out
  out=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }' <<<"$out"
}
run_path() {
  if [ "$1" = dispatched ]; then
    timed "$sim" "${args[@]}" --quiet
  else
    BINGO_SIMD=$1 timed "$sim" "${args[@]}" --quiet
  fi
}

declare -A cpu wall best
echo "round  fused (cpu s)  $(printf '%-22s' "${paths[@]}")"
for ((r = 1; r <= rounds; ++r)); do
  order=(fused "${paths[@]}")
  if ((r % 2 == 0)); then
    order=("${paths[@]}" fused)
  fi
  declare -A c w
  for what in "${order[@]}"; do
    if [ "$what" = fused ]; then
      read -r c[$what] w[$what] < <(timed "$fused" "${args[@]}")
    else
      read -r c[$what] w[$what] < <(run_path "$what")
    fi
  done
  for what in fused "${paths[@]}"; do
    best[$what]=$(awk -v a="${best[$what]:-}" -v b="${c[$what]}" 'BEGIN { print (a == "" || b < a) ? b : a }')
  done
  line=$(printf '%5d  %13s' "$r" "${c[fused]}")
  for p in "${paths[@]}"; do
    ratio=$(awk -v a="${c[$p]}" -v b="${c[fused]}" 'BEGIN { printf "%.3f", a / b }')
    wr=$(awk -v a="${w[$p]}" -v b="${w[fused]}" 'BEGIN { printf "%.3f", a / b }')
    cpu[$p]+="$ratio "
    wall[$p]+="$wr "
    line+=$(printf '  %-20s' "${c[$p]} (x$ratio)")
  done
  echo "$line"
  unset c w
done

stats() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { printf "median %.3f  lowest %.3f  highest %.3f", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
echo
echo "time over the fused loop's, ${args[*]}:"
for p in "${paths[@]}"; do
  fastest=$(awk -v a="${best[$p]}" -v b="${best[fused]}" 'BEGIN { printf "%.3f", a / b }')
  printf '  %-10s cpu: %s  fastest %s   wall: %s\n' "$p" "$(stats <<<"${cpu[$p]}")" \
    "$fastest" "$(stats <<<"${wall[$p]}" | cut -d' ' -f1-2)"
done
echo "  fastest runs (cpu s): fused ${best[fused]}$(for p in "${paths[@]}"; do printf ', %s %s' "$p" "${best[$p]}"; done)"
