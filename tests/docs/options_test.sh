#!/usr/bin/env bash
# Every option each program's --help lists is described in its manual page and in its page of
# the documentation; each one missing is named, with the file to add it to.
#   options_test.sh SOURCE_DIR VIDEOBINGO BINGO_SIM MAN_DIR
# MAN_DIR holds the configured pages (the build's packaging/ folder).
set -euo pipefail
source=$1
man=$4
failures=0

# The options of the "Options:" section of a CLI11 help text, one a line ("-h,--help" gives two).
help_options() {
  awk '/^Options:/ { on = 1; next } on && /^[^ ]/ { on = 0 } on && /^  -/ { print $1 }' |
    tr ',' '\n' | sed -E 's/[:=].*//'
}

# check PROGRAM DOC COMMAND...: the options COMMAND --help lists (COMMAND may name a verb).
check() {
  local program=$1 doc=$2
  shift 2
  local help rendered
  help=$("$@" --help)
  rendered=$(groff -man -Tascii -P-cbou "$man/$program.6" 2>/dev/null)
  [ -n "$rendered" ] || { echo "FAIL: no manual page $man/$program.6" >&2; failures=$((failures + 1)); }
  local options
  options=$(help_options <<<"$help")
  [ -n "$options" ] || { echo "FAIL: $program --help lists no options" >&2; failures=$((failures + 1)); }
  for option in $options; do
    if ! grep -qE -- "(^|[^-a-z])$option([^-a-z]|\$)" <<<"$rendered"; then
      echo "FAIL: ${*##*/} --help lists $option, but packaging/$program.6.in does not describe it (add a .TP entry under OPTIONS)" >&2
      failures=$((failures + 1))
    fi
    if ! grep -qE -- "\`$option(\`| )" "$source/$doc"; then
      echo "FAIL: ${*##*/} --help lists $option, but $doc does not describe it (add \`$option\` to its options table)" >&2
      failures=$((failures + 1))
    fi
  done
}

check videobingo docs/playing.md "$2"
check bingo-sim docs/simulator.md "$3"
check bingo-sim docs/simulator.md "$3" merge

if [ "$failures" -gt 0 ]; then
  echo "$failures options undocumented" >&2
  exit 1
fi
echo "every option of videobingo --help, bingo-sim --help and bingo-sim merge --help is in its manual page and in docs/"
