#!/usr/bin/env bash
# The simulator's speed and how it scales with threads, as docs/simulator.md gives them:
# five million hands a thread (four cards, bet 1, no extra balls, seed 1) on 1, 2, 4, 8 and
# every core, the best of a few runs each, then a hundred million hands in parallel and on one
# game object. Prints the tables in Markdown.
#
#   scripts/sim-scaling.sh [BUILD]   BUILD: a Release build folder (default build-rel)
#   RUNS=5 scripts/sim-scaling.sh    runs per row (default 3; the best counts)
set -euo pipefail
cd "$(dirname "$0")/.."
sim=${1:-build-rel}/app/sim/bingo-sim
runs=${RUNS:-3}
[ -x "$sim" ] || { echo "sim-scaling: no $sim (build it in Release: scripts/measure.sh does)" >&2; exit 1; }
cores=$(nproc)

# The hands a second of the best of $runs runs of the arguments.
best() {
  local top=0 rate
  for _ in $(seq "$runs"); do
    rate=$("$sim" --quiet "$@" | awk '/^throughput/ { print $2 }')
    [ "$rate" -gt "$top" ] && top=$rate
  done
  echo "$top"
}

echo "| threads | hands per second | times one thread |"
echo "|---|---|---|"
one=0
for t in $(printf '%s\n' 1 2 4 8 "$cores" | awk -v n="$cores" '$1 <= n' | sort -nu); do
  rate=$(best --hands $((5000000 * t)) --threads "$t" --seed 1)
  [ "$one" -eq 0 ] && one=$rate
  awk -v t="$t" -v r="$rate" -v o="$one" \
    'BEGIN { printf "| %d | %.1f million | %.2f |\n", t, r / 1e6, r / o }'
done

# A run's figures from its summary: seconds, return to player, interval, jackpots.
summary() {
  "$sim" --quiet "$@" | awk '
    /^return to player/ { rtp = $4; low = $11; high = $13; sub(/,$/, "", high) }
    /^jackpots/ { won = $2; share = $6 }
    /^throughput/ { seconds = substr($4, 2) }
    END { printf "%s s | %s %% | %s %% to %s %% | %s, %s %% of the payout |\n", seconds, rtp, low, high, won, share }'
}
echo
echo "| a hundred million hands, seed 20261223 | time | return to player | 95 % interval | jackpots |"
echo "|---|---|---|---|---|"
echo "| on every core ($cores threads) | $(summary --hands 100000000 --seed 20261223)"
echo "| on one game object (\`--sequential\`) | $(summary --hands 100000000 --seed 20261223 --sequential)"
