#!/usr/bin/env bash
# golden.sh PROGRAM COMPARE SCRIPT SHOT GOLDEN
# Runs the headless script (which writes SHOT in the current folder) and compares SHOT with GOLDEN.
set -u
program="$1"; compare="$2"; script="$3"; shot="$4"; golden="$5"
rm -f "$shot"
"$program" --headless --script "$script" || { echo "golden: the script failed"; exit 1; }
"$compare" "$shot" "$golden"
