#!/usr/bin/env bash
# game.sh APP ASSETS OUT ANIMAL ENDING
# A whole washing game on the real program, headless: each tool is picked up, swept over the
# animal's picture (its sensor passing over the body) and held until the timed help has taken
# what the sweep missed, then moved once and let go. ENDING is "replay" or "home": which button of
# the end dialog is tapped. The act log must show the four tools' loops starting and stopping in
# stage order, their items' sounds, the bar filling, the ten fireworks, the dialog, and Replay
# bringing the same animal back or Home the theme map. Screenshots of each stage are kept in OUT.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
app="$1"; assets="$2"; out="$3"; animal="$4"; ending="$5"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL (washing $animal): $*"; exit 1; }

pic=$(ls "$assets"/Assets/Images/*/Puzzles/"$animal"/"$animal".png 2>/dev/null | head -1)
[ -n "$pic" ] || fail "no picture of $animal"
read -r pw ph < <(od -An -tu4 --endian=big -j16 -N8 "$pic")
name="washing_$animal"
script="$name.txt"

# The ipad's content is 1024 x 768: the animal stands at (0.4 W, 0.6 H), each tool at x = 0.8 W.
W=1024; H=768
{
  printf "goto Scenes.Games.scene-washing animal=%s\nexpect-scene Scenes.Games.scene-washing\n" "$animal"
  awk -v W=$W -v H=$H -v pw="$pw" -v ph="$ph" -v nm="$name" -f "$here/stages.awk"
  if [ "$ending" = "replay" ]; then
    printf "tap 583 578\nwait 1500\nexpect-scene Scenes.Games.scene-washing\ntree %s_replay.json\nscreenshot %s_replay.png\n" "$name" "$name"
  else
    printf "tap 425 578\nwait 1000\nexpect-scene scene-main-menu\n"
  fi
  printf "quit\n"
} > "$script"

rm -rf "$name-data"
"$app" --headless --seed 7 --assets "$assets" --data "$name-data" --log "$name.log" --script "$script" > "$name.out" 2>&1
rc=$?
[ $rc -eq 0 ] || { tail -20 "$name.out"; fail "the run exited with $rc"; }
log="$name.log"
bad="Missing picture\|cannot read\|cannot load\|not found\|Transition Warning"
grep -q "$bad" "$name.out" && { grep "$bad" "$name.out" | head; fail "a file is missing or a tween lost its object"; }

source "$here/whole_game.sh"
whole_game "$log" "$animal"
if [ "$ending" = "replay" ]; then
  grep -q " scene transition-helper crossFade 400" "$log" || fail "Replay did not pass through transition-helper"
  grep -q "Puzzles/$animal/$animal.png" "${name}_replay.json" || fail "Replay brought another animal"
else
  grep -q " scene scene-main-menu slideUp 400" "$log" || fail "Home did not lead to the theme map"
fi
echo "washing $animal: ok"
