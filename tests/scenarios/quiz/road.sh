#!/usr/bin/env bash
# road.sh APP TREE_QUERY ASSETS OUT
# The quiz on the real program by taps only: the landing scene, the Grassland map, its quiz
# balloons, a whole game, the dialog and Home back to the map; no file missing on the way.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
app="$1"; tq="$2"; assets="$3"; out="$4"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL (road): $*"; exit 1; }
run() {
  rm -rf "$1-data"
  "$app" --headless --seed 7 --device ipad --assets "$assets" --data "$1-data" --log "$1.log" --script "$1.txt" \
    > "$1.out" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || { tail -20 "$1.out"; fail "$1 exited with $rc"; }
}
# at NAME TREE: "cx cy" of the first shown object named NAME
at() { "$tq" "$2" find "$1" | awk '$5 == 1 { printf "%d %d\n", $3, $4; exit }'; }

printf 'frames 30\ntree road-landing.json\nquit\n' > road-probe1.txt
run road-probe1
panel=$(at "panel Grassland" road-landing.json); [ -n "$panel" ] || fail "no Grassland panel"
printf 'frames 30\ntap %s\nwait 1500\nexpect-scene scene-main-menu\ntree road-map.json\nquit\n' "$panel" > road-probe2.txt
run road-probe2
balloons=$(at "quiz balloons" road-map.json); [ -n "$balloons" ] || fail "no quiz balloons on the map"

{
  echo "frames 30"
  echo "tap $panel"
  echo "wait 1500"
  echo "expect-scene scene-main-menu"
  echo "tap $balloons"
  echo "wait 1000"
  echo "expect-scene Scenes.Games.scene-education"
  # the whole game, its end and the dialog's buttons risen
  echo "wait 98000"
  echo "expect-log pref edu_modeIndex 2"
  echo "tap 425 578"
  echo "wait 1000"
  echo "expect-scene scene-main-menu"
} > road.txt
run road
grep -q " scene Scenes.Games.scene-education slideUp 400" road.log || fail "the balloons did not open the quiz"
[ "$(grep -c ' scene scene-main-menu slideUp 400' road.log)" -eq 2 ] || fail "Home did not lead back to the map"
if grep -E "Missing picture|NOT FOUND|could not be read|Could not|cannot open|Cannot open" road.out; then
  fail "a file is missing"
fi
echo "PASS (road): landing, map, quiz balloons, a whole quiz, the dialog, Home to the map"
