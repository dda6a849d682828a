#!/usr/bin/env bash
# Builds the parsers' libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs
# each for a while: `scripts/fuzz.sh [SECONDS]` (default 20). Without clang's libFuzzer it
# says so and stops with 0; the suite's seeded loops cover the same promises then.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
clang=$(command -v clang++ || true)
if [ -z "$clang" ] || ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$clang" -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "fuzz: clang's libFuzzer is not installed (Debian package clang); skipped"
  exit 0
fi
out=build-fuzz
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -I. -DBINGO_HAVE_LOCALTIME_R -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
readers=(platform/PreferenceText.cpp platform/KeyValueText.cpp platform/TextNumbers.cpp
  platform/FloatText.cpp)
"$clang" "${flags[@]}" -o "$out/fuzz_preferences" tests/fuzz/FuzzPreferences.cpp \
  tests/fuzz/PreferenceChecks.cpp "${readers[@]}"
"$clang" "${flags[@]}" -o "$out/fuzz_settings" tests/fuzz/FuzzSettings.cpp \
  tests/fuzz/SettingsChecks.cpp tests/fuzz/PreferenceChecks.cpp "${readers[@]}" \
  app/game/GameSettings.cpp platform/SafeFile.cpp platform/OutputFile.cpp platform/FileLock.cpp \
  platform/SystemClock.cpp play/KeyBindings.cpp runtime/KeyNames.cpp
for target in preferences settings; do
  corpus="$out/corpus_$target"
  mkdir -p "$corpus"
  printf 'PCREDIT=10000\nPJACKPOT1=40000000\nPLASTDAILY=0\n' >"$corpus/seed"
  printf 'scaleMin=0.5\nscaleMax=2\nsocialUrl=https://example.com/x\n' >"$corpus/seed2"
  echo "fuzz: $target for ${seconds} s"
  if ! "$out/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
      "$corpus" >"$out/$target.log" 2>&1; then
    tail -n 40 "$out/$target.log" >&2
    echo "fuzz: $target found a fault (the input is in $(pwd))" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$out/$target.log"
done
