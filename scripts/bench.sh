#!/usr/bin/env bash
# Runs every benchmark program of a build and prints Markdown tables of their figures: the
# median CPU time an iteration over a few repetitions and the counters each reports, then the
# recorded drop of bench_replay on each target, a table per size. The programs that draw into
# a window run under Xvfb at 1920 x 1080 (from Debian's xvfb).
#
#   scripts/bench.sh [BUILD]          BUILD: a Release build folder (default build-rel)
#   REPETITIONS=9 scripts/bench.sh    repetitions of each benchmark (default 5)
#   FILTER=BM_Hand scripts/bench.sh   only the benchmarks whose names match (a regular expression)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
repetitions=${REPETITIONS:-5}
filter=${FILTER:-.}
out=$(mktemp -d "${TMPDIR:-/tmp}/bingo-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT

programs=(bench_model bench_sim bench_runtime bench_views bench_sdl bench_replay)
for program in "${programs[@]}"; do
  binary=$build/bench/$program
  [ -x "$binary" ] || { echo "bench: no $binary (build it: scripts/measure.sh does)" >&2; exit 1; }
  run=("$binary")
  case $program in
    bench_sdl | bench_replay) run=(xvfb-run -a -s "-screen 0 1920x1080x24" "$binary") ;;
  esac
  "${run[@]}" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    >"$out/$program.json" 2>"$out/$program.log" ||
    { cat "$out/$program.log" >&2; echo "bench: $program failed" >&2; exit 1; }
done

python3 - "$out" "${programs[@]}" <<'PY'
import json, sys

folder, programs = sys.argv[1], sys.argv[2:]

def duration(seconds):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("µs", 1e-6), ("ns", 1e-9)):
        if seconds >= scale or unit == "ns":
            value = seconds / scale
            return f"{value:.3g} {unit}" if value < 100 else f"{value:.0f} {unit}"

def figure(name, value):
    if name == "items_per_second":
        return f"{value / 1e6:.1f} million a second"
    if name == "fps":
        return f"{value:.0f} frames a second"
    return f"{name} {value:.3g}"

print("| program | benchmark | CPU time | figures |")
print("|---|---|---|---|")
skip = {"name", "family_index", "per_family_instance_index", "run_name", "run_type",
        "repetitions", "threads", "aggregate_name", "aggregate_unit", "iterations",
        "real_time", "cpu_time", "time_unit", "label", "error_occurred", "error_message",
        "repetition_index"}
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
for program in programs:
    if program == "bench_replay":  # its own tables below
        continue
    with open(f"{folder}/{program}.json") as f:
        text = f.read()
    if not text.strip():  # nothing of this program matched the filter
        continue
    report = json.loads(text)
    for b in report["benchmarks"]:
        if b.get("error_occurred"):
            print(f"| {program} | `{b['run_name']}` | | {b.get('error_message', 'error')} |")
            continue
        if b.get("aggregate_name", "median") != "median":
            continue
        seconds = b["cpu_time"] * scale[b["time_unit"]]
        extra = [figure(k, v) for k, v in b.items() if k not in skip and isinstance(v, (int, float))]
        if b.get("label"):
            extra.append(b["label"])
        print(f"| {program} | `{b['run_name']}` | {duration(seconds)} | {', '.join(extra)} |")

# The recorded drop replayed on each target, one table per size.
drawing = {"partial": "only what changed", "whole-prescaled": "whole, pictures scaled once",
           "whole": "whole, pictures scaled at every copy"}
rows = {}
with open(f"{folder}/bench_replay.json") as f:
    text = f.read()
for b in json.loads(text)["benchmarks"] if text.strip() else []:
    if b.get("error_occurred") or b.get("aggregate_name", "median") != "median":
        continue
    parts = b["run_name"].split("/")
    size, how = parts[1], parts[-3]
    if parts[0] == "BM_DropOnCanvas":
        target = "picture in memory"
    else:
        renderer = b.get("label", parts[2]).split(" ")[0]
        target = "software window" if renderer == "software" else f"{renderer} window"
    seconds = b["cpu_time"] * scale[b["time_unit"]]
    rows.setdefault(size, []).append(
        f"| {target}, {drawing.get(how, how)} | {duration(seconds)} | {b['fps']:.0f} | "
        f"{b['core%@60']:.1f} % | {b['drawn%']:.1f} % |")
for size, lines in rows.items():
    print()
    print(f"| {size.replace('x', ' x ')} | CPU a frame | frames a second | core at 60 fps | drawn a frame |")
    print("|---|---|---|---|---|")
    print("\n".join(lines))
PY
