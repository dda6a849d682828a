#!/usr/bin/env bash
# A run cut into four shares by a real scheduler, merged, against the same run in one process:
#
#   scheduler_test.sh slurm BINGO_SIM SOURCE_DIR     a one-node Slurm cluster of the test's
#                                                    own (its config, state, logs, ports and
#                                                    MUNGE daemon), the job array script of
#                                                    docs/schedulers submitted with 4 tasks
#   scheduler_test.sh parallel BINGO_SIM SOURCE_DIR  the GNU parallel line of the docs
#
# The cluster needs root (slurmd starts the tasks as their user): without it the test is
# skipped (exit 77). Every daemon it starts is stopped, by its own pid, however the test ends.
set -euo pipefail
mode=$1
sim=$(realpath "$2")
source_dir=$(realpath "$3")
shares=4
# Ten chunks over four shares, unevenly; and the last chunk short.
run=(--hands 620000 --seed 20261225 --extra 3)

work=$(mktemp -d "${TMPDIR:-/tmp}/bingo-scheduler.XXXXXX")
chmod 700 "$work"
daemons=()
cleanup() {
  local status=$?
  if [ -n "${SLURM_CONF:-}" ] && [ -f "$SLURM_CONF" ]; then
    scancel --quiet --full --user="$(id -un)" 2>/dev/null || true
  fi
  # Each daemon by the pid it wrote: asked to stop, then, after five seconds, made to.
  local pids=() pid
  for file in "${daemons[@]}"; do
    pid=$(cat "$file" 2>/dev/null || true)
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
      pids+=("$pid")
    fi
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    for log in "$work"/log/*; do
      [ -f "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
    done
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

need() {
  for c in "$@"; do
    if ! command -v "$c" >/dev/null 2>&1; then
      echo "scheduler test: $c is missing (./scripts/deps.sh test installs it)" >&2
      exit 1
    fi
  done
}

# A TCP port nobody on this machine listens on.
free_port() {
  local used port
  used=$(awk 'NR > 1 && $4 == "0A" { split($2, a, ":"); print strtonum("0x" a[2]) }' \
    /proc/net/tcp /proc/net/tcp6 2>/dev/null | sort -u)
  for _ in $(seq 200); do
    port=$((20000 + RANDOM % 40000))
    if ! grep -qx "$port" <<<"$used"; then
      echo "$port"
      return
    fi
  done
  echo "scheduler test: no free port" >&2
  exit 1
}

start_slurm() {
  need munged slurmctld slurmd sbatch sinfo scancel scontrol
  mkdir -p "$work"/{munge,state,spool,log,run}
  chmod 700 "$work/munge"
  head -c 1024 /dev/urandom >"$work/munge/munge.key"
  chmod 400 "$work/munge/munge.key"
  munged --force --socket="$work/munge/socket" --key-file="$work/munge/munge.key" \
    --pid-file="$work/run/munged.pid" --log-file="$work/log/munged.log" \
    --seed-file="$work/munge/seed"
  daemons+=("$work/run/munged.pid")

  local ctld_port slurmd_port
  ctld_port=$(free_port)
  slurmd_port=$(free_port)
  export SLURM_CONF=$work/slurm.conf
  cat >"$SLURM_CONF" <<CONF
ClusterName=bingotest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge/socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/run/slurmctld.pid
SlurmdPidFile=$work/run/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
MpiDefault=none
JobCompType=jobcomp/none
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
ReturnToService=2
NodeName=bingo1 NodeHostname=localhost NodeAddr=127.0.0.1 CPUs=$shares State=UNKNOWN
PartitionName=test Nodes=bingo1 Default=YES MaxTime=10 State=UP
CONF
  slurmctld -f "$SLURM_CONF"
  daemons+=("$work/run/slurmctld.pid")
  slurmd -f "$SLURM_CONF" -N bingo1
  daemons+=("$work/run/slurmd.pid")
  for _ in $(seq 100); do
    [ "$(sinfo -h -N -o %t 2>/dev/null)" = idle ] && return
    sleep 0.2
  done
  echo "scheduler test: the Slurm node did not come up" >&2
  sinfo -N -l >&2 || true
  exit 1
}

case "$mode" in
  slurm)
    if [ "$(id -u)" -ne 0 ]; then
      echo "scheduler test: the Slurm cluster needs root; skipped" >&2
      exit 77
    fi
    start_slurm
    # The docs' own script, four tasks of one CPU each.
    job=$(cd "$work" && HANDS=${run[1]} SEED=${run[3]} BINGO_SIM=$sim PARTS=$work/parts \
      sbatch --parsable --array=1-$shares --cpus-per-task=1 --output="$work/log/task-%a.log" \
      "$source_dir/docs/schedulers/bingo-sim-array.sbatch")
    # Watched here rather than with sbatch --wait, which looks only every few seconds.
    for _ in $(seq 1200); do
      states=$(scontrol -o show job "$job" | grep -o 'JobState=[A-Z_]*' | sort -u | tr '\n' ' ')
      [ "$states" = "JobState=COMPLETED " ] && break
      case "$states" in
        *FAILED* | *CANCELLED* | *TIMEOUT* | *NODE_FAIL* | *OUT_OF_MEMORY*)
          echo "scheduler test: the array ended $states" >&2
          exit 1
          ;;
      esac
      sleep 0.2
    done
    [ "$states" = "JobState=COMPLETED " ] || { echo "scheduler test: the array did not end" >&2; exit 1; }
    # The docs' script plays the run with --extra 0; the run of this test is that one.
    run=(--hands "${run[1]}" --seed "${run[3]}")
    ;;
  parallel)
    need parallel
    mkdir -p "$work/parts"
    (
      cd "$work/parts"
      parallel --will-cite -j "$shares" "$sim" "${run[@]}" --threads 1 --quiet \
        --shard "{}/$shares" --json "part-{}.json" ::: $(seq "$shares") >/dev/null
    )
    ;;
  *)
    echo "usage: $0 slurm|parallel BINGO_SIM SOURCE_DIR" >&2
    exit 2
    ;;
esac

# Every share once, merged, says what the run in one process says: every line of the summary
# but those naming the threads and the time.
[ "$(ls "$work/parts" | wc -l)" -eq "$shares" ] || { ls -l "$work/parts" >&2; exit 1; }
"$sim" merge "$work"/parts/part-*.json --csv "$work/merged.csv" >"$work/merged.txt"
"$sim" "${run[@]}" --threads 2 --quiet --csv "$work/whole.csv" >"$work/whole.txt"
figures() { grep -v -e '^hands ' -e '^throughput ' "$1"; }
diff <(figures "$work/whole.txt") <(figures "$work/merged.txt")
# The CSV's figures too; only the command line differs.
diff <(cut -d, -f1-23 "$work/whole.csv") <(cut -d, -f1-23 "$work/merged.csv")
grep -q "^hands             $(grep -o '^hands *[0-9]*' "$work/whole.txt" | grep -o '[0-9]*$') " \
  "$work/merged.txt"
echo "scheduler test ($mode): $shares shares merged to the run in one process"
