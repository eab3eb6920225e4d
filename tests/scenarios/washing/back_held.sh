#!/usr/bin/env bash
# back_held.sh APP ASSETS OUT: runs back_held.txt; the blower's loop must be stopped when the
# scene is left, and no sound of the washing game may play once the theme map has been asked
# for (the map's own cries and music may).
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
app="$1"; assets="$2"; out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL (washing back key): $*"; exit 1; }
rm -rf back_held-data
"$app" --headless --seed 3 --assets "$assets" --data back_held-data --log back_held.log \
  --script "$here/back_held.txt" > back_held.out 2>&1 || { tail -20 back_held.out; fail "the run failed"; }
log=back_held.log
line=$(grep -n "play .*Images/Games/Cleaning/Sounds/wind.wav .*loops=-1" "$log" | head -1)
[ -n "$line" ] || fail "the blower's loop never started"
ch=$(echo "$line" | sed -n 's/.*channel=\([0-9]*\).*/\1/p')
left=$(grep -n " scene scene-main-menu " "$log" | head -1 | cut -d: -f1)
[ -n "$left" ] || fail "the theme map never came"
stop=$(awk -v ch="$ch" 'index($0, "stop channel=" ch) { print NR; exit }' "$log")
[ -n "$stop" ] && [ "$stop" -le "$left" ] || fail "the loop on channel $ch was not stopped as the scene was left"
after=$(awk -v from="$left" 'NR > from && / play / && /Games\// { print }' "$log")
[ -z "$after" ] || { echo "$after"; fail "sounds played after leaving"; }
echo "washing back key: ok"
