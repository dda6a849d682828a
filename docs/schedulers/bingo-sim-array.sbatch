#!/bin/bash
# One share of a bingo-sim run per task of a Slurm job array. Submit it from a folder that
# every node sees, with as many tasks as shares (numbered from 1):
#
#   sbatch --array=1-100 bingo-sim-array.sbatch
#
# and, when every task has ended, add the parts up:
#
#   bingo-sim merge parts/part-*.json --report report.html > summary.txt
#
# HANDS, SEED and BINGO_SIM (the program, by default from PATH) may be set in the
# environment sbatch passes on; the other settings are the #SBATCH lines below.
#SBATCH --job-name=bingo-sim
#SBATCH --array=1-100
#SBATCH --cpus-per-task=8
#SBATCH --output=bingo-sim-%A_%a.log
set -euo pipefail
: "${HANDS:=10000000000}"
: "${SEED:=20261223}"
: "${BINGO_SIM:=bingo-sim}"
: "${PARTS:=parts}"
mkdir -p "$PARTS"
# The share is the task's number among all of them; every task plays the same run.
exec "$BINGO_SIM" --hands "$HANDS" --seed "$SEED" --threads "${SLURM_CPUS_PER_TASK:-1}" --quiet \
  --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" --json "$PARTS/part-$SLURM_ARRAY_TASK_ID.json"
