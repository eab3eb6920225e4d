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
    tap_cry=$(awk -v t="$(at 'gameplay name board' "$sc.log")" '$1 > t && /Sound\/Sounds\/Cow/' "$sc.log" | head -1)
    [ -n "$tap_cry" ] || fail "no cry on the tap after the name board"
    ch=$(sed -n 's/.* channel=\([0-9]*\).*/\1/p' <<<"$tap_cry")
    grep -q " stop channel=$ch\$" "$sc.log" || fail "the tap's cry on channel $ch was not stopped when the scene was left"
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
  photos)
    photo() { local k="$1"; echo "/vrell-animals/AnimalsImages/Cow/$k.jpg"; }
    has() { grep -qF -- "$2" "$1"; }
    rm -rf "$sc-tmp" "$sc-1-data" "$sc-2-data" "$sc.port" "$sc-requests.log"
    mkdir -p "$sc-tmp"
    export TMPDIR="$out/$sc-tmp"
    "$server" "$store" "$sc.port" "$sc-requests.log" --missing "$(photo 2)" & server_pid=$!
    for _ in $(seq 100); do [ -s "$sc.port" ] && break; sleep 0.05; done
    [ -s "$sc.port" ] || fail "the photo server did not start"
    printf 'imageStoreBase=http://127.0.0.1:%s\n' "$(cat "$sc.port")" > "$sc.settings"
    solve_script "_low" "$sc-1" "$here/photos.txt" > /dev/null || exit 1
    run "$sc-1" "$sc-1.txt" "$sc-1-data" "$sc.settings"
    log="$sc-1.log"
    # the prefetch: photo 1 fetched, photo 2 missing ends it
    has "$log" "download http://127.0.0.1:$(cat "$sc.port")$(photo 1) ok 200" || fail "photo 1 not prefetched"
    has "$log" "$(photo 2) error http 404" || fail "no 404 for photo 2"
    # the failed photo 2 ends the prefetch: photo 3 is first asked for by the board
    p3=$(at "$(photo 3) ok 200" "$log"); menu=$(at "gameplay menu" "$log")
    [ -n "$p3" ] && [ "$p3" -gt "$menu" ] || fail "photo 3 fetched at $p3, before the board (menu at $menu)"
    has "$sc-1_photo1.json" '"text": "Cows give us milk."' || fail "photo 1's caption not on the board"
    has "$sc-1_photo1.json" '"name": "photo ' || fail "photo 1 not on the board"
    has "$sc-1_photo2.json" 'interface/wifi-req.png' || fail "no no-network picture for the missing photo 2"
    has "$sc-1_photo2.json" '"text": "A cow has four stomach parts."' || fail "photo 2's caption missing"
    has "$sc-1_photo3.json" '"name": "photo ' || fail "photo 3 not shown after its download"
    ! has "$sc-1_photo3.json" 'interface/wifi-req.png' || fail "photo 3 shown as missing"
    ! has "$sc-1_closed.json" 'infoboard.png' || fail "the board did not close"
    [ "$(grep -c "GET $(photo 1)" "$sc-requests.log")" -eq 1 ] || fail "photo 1 asked for more than once"
    has "$log" "native setActivityIndicator true" || fail "no activity indicator while downloading"
    [ "$(grep 'native setActivityIndicator' "$log" | tail -1)" != "" ] && \
      grep 'native setActivityIndicator' "$log" | tail -1 | grep -q false || fail "activity indicator left on"
    before=$(wc -l < "$sc-requests.log")
    stop_server
    # the second run: the store is gone, the cache answers for photos 1, 3 and 4
    solve_script "_low" "$sc-2" "$here/photos.txt" > /dev/null || exit 1
    run "$sc-2" "$sc-2.txt" "$sc-2-data" "$sc.settings"
    log="$sc-2.log"
    ! has "$log" "$(photo 1) " || fail "photo 1 asked for again"
    ! has "$log" "$(photo 3) " || fail "photo 3 asked for again"
    has "$log" "$(photo 2) error" || fail "photo 2 was not tried"
    has "$sc-2_photo1.json" '"name": "photo ' || fail "photo 1 not shown from the cache"
    has "$sc-2_photo2.json" 'interface/wifi-req.png' || fail "no no-network picture with the store stopped"
    has "$sc-2_photo3.json" '"name": "photo ' || fail "photo 3 not shown from the cache"
    has "$sc-2_photo4.json" '"name": "photo ' || fail "photo 4 not shown from the cache"
    # the cache names a photo by the MD5 of its address
    name3=$(printf '%s' "http://127.0.0.1:$(cat "$sc.port")$(photo 3)" | md5sum | cut -d' ' -f1)
    for r in 1 2; do
      has "$sc-${r}_photo3b.json" "\"name\": \"photo $name3\"" || fail "run $r: the swipe to the left did not go back to photo 3"
    done
    [ "$(wc -l < "$sc-requests.log")" -eq "$before" ] || fail "the stopped store was asked"
    ;;
  *) fail "unknown scenario $sc" ;;
esac
echo "PASS $sc"
