#!/usr/bin/env bash
# run.sh APP ASSETS OUT NAME DEVICE
# Runs NAME.txt of this folder headless on DEVICE with the settings of settings.txt, then checks
# NAME.expect against the act log ("COUNT TEXT": exactly COUNT log lines contain TEXT, in any
# order; "ORDER TEXT" lines: these texts appear in this order) and that the console printed no
# missing-file line.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
app="$1"; assets="$2"; out="$3"; name="$4"; device="$5"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL ($name): $*"; exit 1; }
rm -rf "$name-data"
"$app" --headless --seed 5 --device "$device" --assets "$assets" --data "$name-data" --settings "$here/settings.txt" \
  --log "$name.log" --script "$here/$name.txt" > "$name.out" 2>&1
rc=$?
[ $rc -eq 0 ] || { cat "$name.out"; fail "exited with $rc"; }
if grep -q "Missing" "$name.out"; then grep "Missing" "$name.out"; fail "a file is missing"; fi
last=0
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  count="${line%% *}"; text="${line#* }"
  if [ "$count" = "ORDER" ]; then
    at=$(awk -v t="$text" -v from="$last" 'NR > from && index($0, t) { print NR; exit }' "$name.log")
    [ -n "$at" ] || fail "\"$text\" does not follow line $last of the log"
    last=$at
  else
    got=$(grep -cF -- "$text" "$name.log")
    [ "$got" -eq "$count" ] || fail "$got log lines contain \"$text\", expected $count"
  fi
done < "$here/$name.expect"
echo "PASS ($name)"
