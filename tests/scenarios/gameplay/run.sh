#!/usr/bin/env bash
# run.sh SCENARIO APP PHOTO_SERVER ASSETS PHOTO_STORE OUT
# Runs one of the puzzle scene's scenarios headless: finds the Cow's dots on screen in a first
# short run, writes the joining drags into the script, runs it and checks the act log.
set -u
# The GL driver keeps a few blocks to the end of the run; the sound card is never needed.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
sc="$1"; app="$2"; server="$3"; assets="$4"; store="$5"; out="$6"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL ($sc): $*"; exit 1; }
server_pid=""
stop_server() { if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=""; fi; }
trap stop_server EXIT

# run NAME SCRIPT DATA [SETTINGS]: the app on a script; its log is NAME.log
run() {
  local name="$1" script="$2" data="$3" settings="${4:-}"
  local extra=()
  [ -n "$settings" ] && extra=(--settings "$settings")
  "$app" --headless --seed 5 --assets "$assets" --data "$data" --log "$name.log" --script "$script" "${extra[@]}" \
    > "$name.out" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || { cat "$name.out"; fail "$name exited with $rc"; }
}

# solve_script DIF NAME TEMPLATE: the template with the drags from dot 1 to the last
solve_script() {
  local dif="$1" name="$2" template="$3"
  rm -rf "$name-probe-data"
  printf 'goto gameplay-test-theme theme=Farm dificulty=%s\nwait 100\ngoto scene-main-gameplay selected_object=Cow\nwait 2700\nquit\n' \
    "$dif" > "$name-probe.txt"
  run "$name-probe" "$name-probe.txt" "$name-probe-data"
  grep ' gameplay-test dot ' "$name-probe.log" | awk '{print $4, $5, $6}' > "$name.dots"
  local n; n=$(wc -l < "$name.dots")
  [ "$n" -ge 3 ] || fail "no dots found for $dif"
  awk 'NR > 1 { print "drag", x, y, $2, $3, 150 } { x = $2; y = $3 }' "$name.dots" > "$name.drags"
  local to_celebration=$(( 1500 + 50 * n + 400 - 1800 + 3000 ))
  # from the last dot to the name board: reveal, celebration, mascot, menu and board tweens
  local to_menu=$(( 1500 + 50 * n + 400 + 7300 + 1500 + 3500 + 1500 + 300 ))
  awk -v drags="$name.drags" -v dif="$dif" -v nm="$name" -v tc="$to_celebration" -v tm="$to_menu" '
    /@SOLVE@/ { while ((getline l < drags) > 0) print l; next }
    { gsub(/@DIF@/, dif); gsub(/@NAME@/, nm); gsub(/@TO_CELEBRATION@/, tc); gsub(/@TO_MENU@/, tm); print }' \
    "$template" > "$name.txt"
  echo "$n"
}

# at TEXT LOG: the time of the first line containing TEXT (after line FROM, default 0)
at() { awk -v t="$1" -v from="${3:-0}" 'NR > from && index($0, t) { print $1; exit }' "$2"; }
near() { local got="$1" want="$2" what="$3"; [ -n "$got" ] || fail "$what: missing";
  local d=$(( got - want )); [ ${d#-} -le 40 ] || fail "$what at $got, expected about $want"; }

check_chain() {
  local log="$1" n="$2"
  local last fin fxe cel mascot menu board name cry pref
  last=$(at "Speech/Numbers/English/$n.mp3" "$log")
  fin=$(at "gameplay onFinished Cow" "$log")
  near "$fin" $(( last + 1500 + 50 * n + 400 )) "onFinished after the last dot ($n dots, last at $last)"
  # the whole table: the stored Jungle mark of an earlier run is kept beside the new one
  pref=$(awk '/ pref solved_puzzles / && index($0, "\"Farm\":{\"Cow\":1}") && index($0, "\"Jungle\":{\"Tiger\":1}") { print $1; exit }' "$log")
  [ "$pref" = "$fin" ] || fail "solved_puzzles not written whole at onFinished ($pref)"
  cel=$(at "gameplay celebration" "$log"); [ "$cel" = "$fin" ] || fail "celebration at $cel"
  fxe=$(at "gameplay onFXEnded" "$log"); near "$fxe" $(( cel + 7300 )) "onFXEnded"
  name=$(at "Speech/Animals/English/cow.mp3" "$log" "$(grep -n 'gameplay onFXEnded' "$log" | head -1 | cut -d: -f1)")
  cry=$(at "Sound/Sounds/Cow" "$log" "$(grep -n 'gameplay onFXEnded' "$log" | head -1 | cut -d: -f1)")
  [ -n "$name" ] && [ -n "$cry" ] || fail "name ($name) or cry ($cry) missing after onFXEnded"
  [ "$name" -ge "$fxe" ] && [ "$cry" -ge "$name" ] || fail "name at $name and cry at $cry out of order"
  mascot=$(at "gameplay mascot" "$log"); near "$mascot" $(( fxe + 1500 )) "mascot"
  menu=$(at "gameplay menu" "$log"); [ -n "$menu" ] && [ "$menu" -gt "$mascot" ] || fail "menu at $menu"
  board=$(at "gameplay name board" "$log"); near "$board" $(( menu + 1500 )) "name board"
  echo "chain: last dot $last, onFinished $fin, onFXEnded $fxe, name $name, cry $cry, mascot $mascot, menu $menu, board $board"
}

case "$sc" in
  cow_easy|cow_hard)
    dif=""; [ "$sc" = cow_easy ] && dif="_low"
    n=$(solve_script "$dif" "$sc" "$here/solve.txt") || { echo "$n"; exit 1; }
    rm -rf "$sc-data"
    run "$sc" "$sc.txt" "$sc-data"
    check_chain "$sc.log" "$n"
    # the tap on the picture after the name board: a cry outside the effect channels
    grep -q 'Sound/Sounds/Cow' <(awk -v t="$(at 'gameplay name board' "$sc.log")" '$1 > t' "$sc.log") \
      || fail "no cry on the tap after the name board"
    ;;
  next_and_back)
    solve_script "_low" "$sc" "$here/next.txt" > /dev/null || exit 1
    rm -rf "$sc-data"
    run "$sc" "$sc.txt" "$sc-data"
    log="$sc.log"
    [ "$(grep -c 'gameplay next Horse' "$log")" -eq 1 ] || fail "the next button acted more than once"
    [ "$(grep -c ' scene scene-scene-loader slideLeft 400' "$log")" -eq 1 ] || fail "more than one change to the interstitial"
    [ "$(grep -c ' scene scene-main-gameplay slideLeft 800' "$log")" -eq 1 ] || fail "the Horse's puzzle not entered once"
    [ "$(grep -c ' scene scene-main-menu slideUp 400' "$log")" -eq 2 ] || fail "back did not lead to scene-main-menu twice"
    # after the back press in the second interstitial nothing enters a puzzle
    last_back=$(grep -n ' scene scene-main-menu slideUp 400' "$log" | tail -1 | cut -d: -f1)
    ! awk -v from="$last_back" 'NR > from' "$log" | grep -q 'scene scene-main-gameplay' || fail "a puzzle followed the back press"
    ;;
  *) fail "unknown scenario $sc" ;;
esac
echo "PASS $sc"
