#!/usr/bin/env bash
# golden.sh PROGRAM COMPARE SCRIPT SHOT GOLDEN [SHOT GOLDEN ...]
# Runs the headless script (extra program flags in $PW_PROGRAM_FLAGS), which writes each SHOT in
# the current folder, then compares every SHOT with its GOLDEN; all pairs are compared, so every
# mismatching picture is left beside its golden.
set -u
program="$1"; compare="$2"; script="$3"; shift 3
if [ $# -lt 2 ] || [ $(( $# % 2 )) -ne 0 ]; then echo "golden: give SHOT GOLDEN pairs"; exit 2; fi
args=("$@")
for ((i = 0; i < ${#args[@]}; i += 2)); do rm -f "${args[i]}"; done
# shellcheck disable=SC2086
"$program" --headless --script "$script" ${PW_PROGRAM_FLAGS:-} || { echo "golden: the script failed"; exit 1; }
status=0
for ((i = 0; i < ${#args[@]}; i += 2)); do
  "$compare" "${args[i]}" "${args[i+1]}" || status=1
done
exit $status
