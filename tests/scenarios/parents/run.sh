#!/usr/bin/env bash
# run.sh APP ASSETS OUT NAME DEVICE
# Runs NAME.txt of this folder headless on DEVICE (seed 5, the settings of settings.txt). A line
# "tap-on @answer" taps the right key of the gate that stands then: the same run up to that line
# is played first and its display tree read for the question, which the seed replays exactly.
# Then NAME.expect is checked against the act log ("COUNT TEXT": exactly COUNT lines contain
# TEXT; "ORDER TEXT": these texts come in this order), and the console must print no
# missing-file line.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
app="$1"; assets="$2"; out="$3"; name="$4"; device="$5"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL ($name): $*"; exit 1; }
play() {  # play SCRIPT LOG
  rm -rf "$name-data"
  "$app" --headless --seed 5 --device "$device" --assets "$assets" --data "$name-data" \
    --settings "$here/settings.txt" --log "$2" --script "$1" > "${2%.log}.out" 2>&1
}
cp "$here/$name.txt" "$name.resolved.txt"
while n=$(grep -n -m1 '^tap-on @answer' "$name.resolved.txt" | cut -d: -f1); [ -n "$n" ]; do
  { head -n $((n - 1)) "$name.resolved.txt"; echo "tree $name.probe.json"; echo quit; } > "$name.probe.txt"
  play "$name.probe.txt" "$name.probe.log" || { cat "$name.probe.out"; fail "the probe up to line $n failed"; }
  q=$(grep -oE '"text": *"[0-9]\+[0-9]="' "$name.probe.json" | tail -n 1 | grep -oE '[0-9]\+[0-9]')
  [ -n "$q" ] || fail "no question shows before line $n"
  sed -i "${n}s/@answer/gate-key-$(( ${q%+*} + ${q#*+} ))/" "$name.resolved.txt"
done
play "$name.resolved.txt" "$name.log"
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
