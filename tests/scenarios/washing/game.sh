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
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL (washing $animal): $*"; exit 1; }

pic=$(ls "$assets"/Assets/Images/*/Puzzles/"$animal"/"$animal".png 2>/dev/null | head -1)
[ -n "$pic" ] || fail "no picture of $animal"
read -r pw ph < <(od -An -tu4 --endian=big -j16 -N8 "$pic")
name="washing_$animal"
script="$name.txt"

# The ipad's content is 1024 x 768: the animal stands at (0.4 W, 0.6 H), each tool at x = 0.8 W.
W=1024; H=768
awk -v W=$W -v H=$H -v pw="$pw" -v ph="$ph" -v nm="$name" -v animal="$animal" -v ending="$ending" '
function mv(x, y) { printf "move %d %d\nwait 100\n", x, y; t += 100 }
# One stage: the tool taken at its origin (so it keeps 20 units up and left of the finger), its
# sensor swept over the picture row by row, then held until the timed help has had time for the
# whole stage, one move to end it, and the release that closes it.
function stage(k, tx, ty, sx, sy, hold,    x, y, fx, fy, row) {
  printf "# stage %d\ndown %d %d\n", k, tx, ty
  t = 0
  row = 0
  for (y = cy - ph / 2 + 30; y <= cy + ph / 2 - 30; y += 45) {
    for (x = cx - pw / 2 + 30; x <= cx + pw / 2 - 30; x += 45) {
      fx = (row % 2 ? 2 * cx - x : x) - sx + 20
      fy = y - sy + 20
      mv(fx, fy)
    }
    row++
  }
  if (hold > t) printf "wait %d\n", hold - t
  mv(fx + 5, fy)
  printf "screenshot %s_stage%d.png\nup %d %d\n", nm, k, fx + 5, fy
  # the tool vanishes (700 ms), the animal hops, the next tool comes 2000 ms later and answers
  # touches 700 ms after that
  if (k < 4) printf "wait 3500\n"
}
BEGIN {
  cx = 0.4 * W; cy = 0.6 * H
  printf "goto Scenes.Games.scene-washing animal=%s\nexpect-scene Scenes.Games.scene-washing\n", animal
  printf "wait 800\nscreenshot %s_start.png\n", nm
  # tool origins: x = 0.8 W; y = H - the tool group height (the shower: H - its head - 100)
  # sensors from the tool origin: blower box centre (-135, -60), sponge (-5, 0), shower (-200, 70),
  # sun its disc (0, 0); the holds cover the timed help for a whole stage
  stage(1, 0.8 * W, H - 217.8, -135, -60, 17500)
  stage(2, 0.8 * W, H - 176, -5, 0, 18500)
  stage(3, 0.8 * W, H - 68 - 100, -200, 70, 42500)
  stage(4, 0.8 * W, H - 388, 0, 0, 42500)
  # the finale: 700 + 4000 ms, the bursts, and the dialog 4500 ms after them; its buttons have
  # risen 2800 ms after it opened
  printf "wait 5500\nscreenshot %s_fireworks.png\nwait 6800\nscreenshot %s_dialog.png\n", nm, nm
  if (ending == "replay") {
    printf "tap 583 578\nwait 1500\nexpect-scene Scenes.Games.scene-washing\ntree %s_replay.json\nscreenshot %s_replay.png\n", nm, nm
  } else {
    printf "tap 425 578\nwait 1000\nexpect-scene scene-main-menu\n"
  }
  printf "quit\n"
}' > "$script"

rm -rf "$name-data"
"$app" --headless --seed 7 --assets "$assets" --data "$name-data" --log "$name.log" --script "$script" > "$name.out" 2>&1
rc=$?
[ $rc -eq 0 ] || { tail -20 "$name.out"; fail "the run exited with $rc"; }
log="$name.log"
bad="Missing picture\|cannot read\|cannot load\|not found\|Transition Warning"
grep -q "$bad" "$name.out" && { grep "$bad" "$name.out" | head; fail "a file is missing or a tween lost its object"; }

S="Images/Games/Cleaning/Sounds"
# the loops in stage order, each started and then stopped on its channel
prev=0
for loop in wind.wav sponge-loop.mp3 rain.wav sun.wav; do
  line=$(grep -n "play .*$S/$loop .*loops=-1" "$log" | head -1)
  [ -n "$line" ] || fail "the loop $loop never started"
  n=${line%%:*}
  [ "$n" -gt "$prev" ] || fail "the loop $loop started out of stage order"
  ch=$(echo "$line" | sed -n 's/.*channel=\([0-9]*\).*/\1/p')
  stop=$(awk -v from="$n" -v ch="$ch" 'NR > from && index($0, "stop channel=" ch) { print NR; exit }' "$log")
  [ -n "$stop" ] || fail "the loop $loop (channel $ch) was never stopped"
  prev=$stop
done
# the one game, up to the scene change its dialog asked for
game_end=$(grep -n " scene transition-helper \| scene scene-main-menu " "$log" | head -1 | cut -d: -f1)
[ -n "$game_end" ] || fail "the dialog led nowhere"
count() { head -n "$game_end" "$log" | grep -c "$1"; }
[ "$(count "play .*$S/appear.mp3")" -eq 4 ] || fail "expected four stage starts"
[ "$(count "play .*$S/vanish.mp3")" -eq 4 ] || fail "expected four stage closes"
[ "$(count "play .*$S/leaf-detach.mp3")" -eq 15 ] || fail "expected fifteen leaves to fly off"
[ "$(count "play .*$S/bubble-pop.mp3")" -ge 4 ] || fail "the sponge threw no bubbles"
[ "$(count "play .*$S/Star.mp3")" -ge 3 ] || fail "the bar did not fill in three stages"
[ "$(count "fireworks-pop")" -ge 10 ] || fail "expected ten fireworks"
grep -q "Sounds/$animal[0-9]*.mp3" "$log" || fail "the animal never cried"
grep -q "ending" "$log" || fail "the dialog did not open"
if [ "$ending" = "replay" ]; then
  grep -q " scene transition-helper crossFade 400" "$log" || fail "Replay did not pass through transition-helper"
  grep -q "Puzzles/$animal/$animal.png" "${name}_replay.json" || fail "Replay brought another animal"
else
  grep -q " scene scene-main-menu slideUp 400" "$log" || fail "Home did not lead to the theme map"
fi
echo "washing $animal: ok"
