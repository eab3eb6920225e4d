# whole_game LOG ANIMAL: LOG, from the game's start on, shows one whole washing game of ANIMAL: the
# four tools' loops starting and stopping in stage order, their items' sounds, the bar filling,
# the ten fireworks and the dialog. Needs a `fail` function.
whole_game() {
  local log_="$1" S prev loop line n ch stop game_end
  S="Images/Games/Cleaning/Sounds"
  # the loops in stage order, each started and then stopped on its channel
  prev=0
  for loop in wind.wav sponge-loop.mp3 rain.wav sun.wav; do
    line=$(grep -n "play .*$S/$loop .*loops=-1" "$1" | head -1)
    [ -n "$line" ] || fail "the loop $loop never started"
    n=${line%%:*}
    [ "$n" -gt "$prev" ] || fail "the loop $loop started out of stage order"
    ch=$(echo "$line" | sed -n 's/.*channel=\([0-9]*\).*/\1/p')
    stop=$(awk -v from="$n" -v ch="$ch" 'NR > from && index($0, "stop channel=" ch) { print NR; exit }' "$1")
    [ -n "$stop" ] || fail "the loop $loop (channel $ch) was never stopped"
    prev=$stop
  done
  # the one game, up to the scene change its dialog asked for
  game_end=$(grep -n " scene transition-helper \| scene scene-main-menu " "$1" | head -1 | cut -d: -f1)
  [ -n "$game_end" ] || fail "the dialog led nowhere"
  count() { head -n "$game_end" "$log_" | grep -c "$1"; }
  [ "$(count "play .*$S/appear.mp3")" -eq 4 ] || fail "expected four stage starts"
  [ "$(count "play .*$S/vanish.mp3")" -eq 4 ] || fail "expected four stage closes"
  [ "$(count "play .*$S/leaf-detach.mp3")" -eq 15 ] || fail "expected fifteen leaves to fly off"
  [ "$(count "play .*$S/bubble-pop.mp3")" -ge 4 ] || fail "the sponge threw no bubbles"
  [ "$(count "play .*$S/Star.mp3")" -ge 3 ] || fail "the bar did not fill in three stages"
  [ "$(count "fireworks-pop")" -ge 10 ] || fail "expected ten fireworks"
  grep -q "Sounds/$2[0-9]*.mp3" "$1" || fail "the animal never cried"
  grep -q "ending" "$1" || fail "the dialog did not open"
}
