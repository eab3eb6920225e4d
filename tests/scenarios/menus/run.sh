#!/usr/bin/env bash
# run.sh SCENARIO APP TREE_QUERY ASSETS OUT
# The menus on the real program, by taps only: each scenario first runs the program on a prefix
# of its script with `tree` dumps to find where things are on screen, then writes the taps
# into the rest of the script and runs the whole, checking the act log and the console.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
sc="$1"; app="$2"; tq="$3"; assets="$4"; out="$5"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL ($sc): $*"; exit 1; }

# run NAME DEVICE SCRIPT_FILE: a fresh data folder each time, so every run starts alike
run() {
  local name="$1" device="$2" script="$3"
  rm -rf "$name-data"
  "$app" --headless --seed 7 --device "$device" --assets "$assets" --data "$name-data" --log "$name.log" \
    --script "$script" > "$name.out" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || { tail -20 "$name.out"; fail "$name exited with $rc"; }
}
# at NAME TREE: "cx cy" of the first shown object named NAME
at() { "$tq" "$2" find "$1" | awk '$5 == 1 { printf "%d %d\n", $3, $4; exit }'; }
tap_at() { local p; p=$(at "$1" "$2"); [ -n "$p" ] || fail "no \"$1\" on screen in $2"; echo "tap $p"; }
# the same for objects hidden when the tree was taken (another tab, the other list)
tap_any() {
  local p; p=$("$tq" "$2" find "$1" | awk '{ printf "%d %d\n", $3, $4; exit }')
  [ -n "$p" ] || fail "no \"$1\" in $2"; echo "tap $p"
}
# pref KEY TEXT LOG: a store write of KEY whose value contains TEXT
pref() { grep " pref $1 " "$3" | grep -qF -- "$2" || fail "no write of $1 with $2"; }
# an animal of the map in view without the shower badge: "name cx cy"
pick_animal() {
  local tree="$1" W="$2" H="$3" skip=""
  skip=$(grep -q '"shower badge"' "$tree" && for a in $("$tq" "$tree" children animals | awk '{print $4}'); do
    "$tq" "$tree" children "$a" 2>/dev/null | grep -q " shower badge\$" && echo "$a"; done)
  "$tq" "$tree" children animals | awk -v w="$W" -v h="$H" -v skip="$skip" '
    NF == 4 && $4 != skip && $4 != "submarine" && $3 == 1 &&
    $1 > 150 && $1 < w - 150 && $2 > 250 && $2 < h - 120 { print $4, $1, $2; exit }'
}
no_missing() {
  ! grep -E "Missing picture|NOT FOUND|could not be read|Could not|cannot open|Cannot open" "$1" || fail "a missing file in $1"
}
# probe NAME DEVICE PREFIX: the script PREFIX, then quit (for the tree dumps in it)
probe() { { cat "$3"; echo quit; } > "$1.txt"; run "$1" "$2" "$1.txt"; }
# enter_puzzle PREFIX X Y TREE: PREFIX, then a tap on the animal at X Y, and the puzzle's tree
# once its dots have popped in
enter_puzzle() {
  cat "$1"
  echo "tap $2 $3"
  echo "wait 600"
  echo "expect-scene scene-main-gameplay"
  echo "wait 2400"
  echo "tree $4"
}
# dots TREE: the dots' centres on screen, in their order
dots() { "$tq" "$1" children dots | awk '{print $1, $2}'; }
# join_first PREFIX TREE: PREFIX, then dot 1 joined to dot 2 of the puzzle in TREE, and its label's time
join_first() {
  cat "$1"
  dots "$2" | awk 'NR == 2 { print "drag", x, y, $1, $2, 150 } { x = $1; y = $2 }'
  echo "wait 1500"
}
# The screen's content size from the landing scene's background (W + 100 wide, H tall).
screen_size() { "$tq" "$1" find "Assets/Images/landing/main-bg.png" | awk '{ printf "%d %d\n", ($3 * 2) - 100, $4 * 2; exit }'; }

# landing DEVICE: the landing scene's tree in landing.json, and the screen's W and H
landing() {
  printf 'frames 30\nexpect-scene scene-theme-menu\ntree landing.json\nquit\n' > probe-landing.txt
  run probe-landing "$1" probe-landing.txt
  read -r W H <<<"$(screen_size landing.json)"
}

case "$sc" in
  tour)
    dev=ipad
    landing "$dev"
    home="tap $((15 + 38)) $((H - 20 - 38))"
    {
      echo "frames 30"
      echo "screenshot tour_landing.png"
      for t in Farm Watter Jungle Grassland; do
        tap_at "panel $t" landing.json
        echo "wait 1200"
        echo "expect-scene scene-main-menu"
        echo "expect-log Assets/Sound/music/$t.mp3"
        echo "expect-log map animal_list $t "
        echo "screenshot tour_map_$t.png"
        echo "$home"
        echo "wait 1000"
        echo "expect-scene scene-theme-menu"
      done
      tap_at "panel Farm" landing.json
      echo "wait 1200"
      echo "expect-scene scene-main-menu"
      # to the map's right end and beyond, then back beyond its left end
      for _ in 1 2 3; do echo "drag $((W - 60)) 150 60 150 600"; done
      echo "tree tour_right.json"
      for _ in 1 2 3; do echo "drag 60 150 $((W - 60)) 150 600"; done
      echo "wait 300"
      echo "tree tour_left.json"
    } > tour-1.txt
    probe probe-map "$dev" tour-1.txt
    right=$("$tq" tour_right.json find "map base" | awk '{print $1; exit}')
    left=$("$tq" tour_left.json find "map base" | awk '{print $1; exit}')
    # Farm: 2128 wide, the map stops 90 before its end
    awk -v r="$right" -v l="$left" -v w="$W" 'BEGIN { end = w + 90 - 2128; exit !(r < -100 && r >= end - 0.5 && l <= 0.5 && l >= -0.5) }' \
      || fail "the drag left the map's bounds: right end at $right (limit $((W + 90 - 2128))), left end at $left"
    read -r name ax ay <<<"$(pick_animal tour_left.json "$W" "$H")"
    [ -n "$name" ] || fail "no animal in view to tap"
    enter_puzzle tour-1.txt "$ax" "$ay" tour_puzzle.json > tour-2.txt
    probe probe-puzzle "$dev" tour-2.txt
    dots tour_puzzle.json > tour.dots
    n=$(wc -l < tour.dots)
    [ "$n" -ge 3 ] || fail "no dots in $name's puzzle"
    to_menu=$(( 1500 + 50 * n + 400 + 7300 + 1500 + 3500 + 1500 + 300 ))
    {
      cat tour-2.txt
      awk 'NR > 1 { print "drag", x, y, $1, $2, 150 } { x = $1; y = $2 }' tour.dots
      echo "wait $to_menu"
      echo "expect-log gameplay name board"
      echo "tree tour_menu.json"
    } > tour-3.txt
    probe probe-menu "$dev" tour-3.txt
    {
      cat tour-3.txt
      tap_at "Assets/Images/gameplay/stap-next.png" tour_menu.json
      echo "wait 500"
      echo "expect-scene scene-scene-loader"
      echo "wait 4200"
      echo "expect-scene scene-main-gameplay"
      echo "wait 2700"
      echo "screenshot tour_next.png"
      echo "tap 58 53"
      echo "wait 600"
      echo "expect-scene scene-main-menu"
      echo "$home"
      echo "wait 1000"
      echo "expect-scene scene-theme-menu"
      echo "quit"
    } > tour.txt
    run tour "$dev" tour.txt
    log=tour.log
    no_missing tour.out
    # the list the map made on the entry the puzzle was opened from
    list=$(awk '/ gameplay next / { exit } / map animal_list Farm / { l = $NF } END { print l }' "$log")
    grep -q "gameplay onFinished $name" "$log" || fail "$name's puzzle was not solved"
    # the next animal of animal_list after the solved one
    want=$(tr ',' '\n' <<<"$list" | awk -v a="$name" '{ l[NR] = $0 } $0 == a { i = NR } END { print (i == NR ? l[1] : l[i + 1]) }')
    grep -q "loader to scene-main-gameplay $want\$" "$log" || fail "next did not lead to $want (animal_list $list after $name)"
    # five panel taps and the puzzle's back button
    [ "$(grep -c ' scene scene-main-menu slideUp 400' "$log")" -eq 6 ] || fail "the panels and back did not open the map six times"
    [ "$(grep -c ' scene scene-theme-menu slideDown 400' "$log")" -eq 5 ] || fail "home did not return five times"
    echo "tour: $name solved ($n dots), next $want, map bounds $right..$left"
    ;;
  settings)
    dev=iphone
    landing "$dev"
    open="$(tap_at settings-button landing.json)"
    {
      echo "frames 30"
      echo "$open"
      echo "wait 1300"
      echo "tree settings_open.json"
      echo "quit"
    } > probe-open.txt
    run probe-open "$dev" probe-open.txt
    o=settings_open.json
    {
      echo "frames 30"
      echo "$open"
      echo "wait 1300"
      echo "expect-log pref config"
      tap_any "radio Hard" $o; echo "wait 100"
      tap_any "option hard 2" $o; echo "wait 100"
      tap_any "handle settings" $o; echo "wait 100"
      tap_any "shape 3" $o; echo "wait 100"
      tap_any "color 2" $o; echo "wait 100"
      tap_any "radio Sound" $o; echo "wait 100"
      tap_any "radio Sound" $o; echo "wait 100"
      tap_any "radio Music" $o; echo "wait 100"
      tap_any "handle languages" $o; echo "wait 100"
      tap_any "language French" $o; echo "wait 100"
      tap_any "settings-close" $o
      echo "wait 800"
      tap_at "panel Farm" landing.json
      echo "wait 1200"
      echo "expect-scene scene-main-menu"
      echo "tree settings_map.json"
    } > settings-1.txt
    probe probe-map "$dev" settings-1.txt
    read -r name ax ay <<<"$(pick_animal settings_map.json "$W" "$H")"
    [ -n "$name" ] || fail "no animal in view to tap"
    enter_puzzle settings-1.txt "$ax" "$ay" settings_puzzle_hard.json > settings-2.txt
    probe probe-puzzle "$dev" settings-2.txt
    {
      join_first settings-2.txt settings_puzzle_hard.json
      echo "tap 58 53"
      echo "wait 800"
      echo "expect-scene scene-main-menu"
      echo "$open"
      echo "wait 1300"
      echo "tree settings_map_open.json"
    } > settings-reopen.txt
    probe probe-reopen "$dev" settings-reopen.txt
    m=settings_map_open.json
    {
      cat settings-reopen.txt
      tap_any "radio Easy" $m; echo "wait 100"
      tap_any "option easy 5" $m; echo "wait 100"
      tap_any "handle settings" $m; echo "wait 100"
      tap_any "radio Sound" $m; echo "wait 100"
      echo "tap 30 30"
      echo "wait 800"
    } > settings-3.txt
    enter_puzzle settings-3.txt "$ax" "$ay" settings_puzzle_easy.json > settings-4.txt
    probe probe-easy "$dev" settings-4.txt
    { join_first settings-4.txt settings_puzzle_easy.json; echo quit; } > settings.txt
    run settings "$dev" settings.txt
    log=settings.log
    no_missing settings.out
    pref config '"dificulty":""' $log
    pref config '"hardmode":2' $log
    pref config '"order":"end"' $log
    pref config '"mode":"Alphabets"' $log
    pref config '"shape":3' $log
    pref config '"color_index":2' $log
    pref sound off $log
    pref sound on $log
    pref music off $log
    pref language French $log
    pref language_name "Fran" $log
    pref config '"dificulty":"_low"' $log
    pref config '"easymode":5' $log
    pref config '"mode":"Numbers"' $log
    # the Hard puzzle: star dots, letters counted from the end, spoken in French
    grep -q 'shape-star\|star' settings_puzzle_hard.json || fail "the Hard puzzle's dots are no stars"
    grep -q 'Speech/Alphabets/French/' $log || fail "the Hard puzzle's labels were not spoken in French letters"
    ! grep -q '"text": "1"' settings_puzzle_hard.json || fail "the Hard puzzle shows numbers"
    # the Easy puzzle: numbers up to 20 and, with the effects off, no spoken label
    grep -q '"text": "20"' settings_puzzle_easy.json || fail "the Easy puzzle's numbers do not end at 20"
    easy_from=$(grep -n 'scene scene-main-gameplay slideUp 400' $log | tail -1 | cut -d: -f1)
    ! awk -v from="$easy_from" 'NR > from' $log | grep -q 'Speech/Numbers' || fail "a label was spoken with the effects off"
    echo "settings: Hard/ZYX/star/colour 2/French then Easy/18 19 20/sound off, on $name"
    ;;
  roads_ios|roads_android|roads_ios_old)
    case "$sc" in roads_ios) dev=ipad ;; roads_ios_old) dev=iphone-classic ;; *) dev=android-phone ;; esac
    landing "$dev"
    more="$(tap_at Assets/Images/more-apps.png landing.json)"
    rate="$(tap_at Assets/Images/interface/button-rate.png landing.json)"
    {
      echo "frames 30"
      echo "$rate"; echo "wait 200"
      echo "$rate"; echo "wait 200"
      echo "tree roads_rated.json"
      # The parents' area's own scenarios follow these roads on; here only which road each takes.
      echo "$more"; echo "wait 300"
      echo "quit"
    } > roads.txt
    run "$sc" "$dev" roads.txt
    log="$sc.log"
    no_missing "$sc.out"
    if [ "$sc" = roads_android ]; then
      [ "$(grep -c 'native openURL market://details?id=com.zorvik.apk.Pindlewick' $log)" -eq 2 ] || fail "the rate button did not open the store page twice"
      ! grep -q ' pref heart_count ' $log || fail "Android counted a rate press"
      grep -q 'landing road common.Classes.Parental then common.scene-more-apps' $log || fail "more apps did not ask the gate"
    else
      pref heart_count 1 $log
      pref heart_count 2 $log
      [ "$(at Assets/Images/interface/button-rate.png roads_rated.json)" = "" ] || fail "the rate button shows after two presses"
      if [ "$sc" = roads_ios ]; then
        [ "$(grep -c 'native requestReview' $log)" -eq 2 ] || fail "no review prompt on $dev"
      else
        [ "$(grep -c 'native showRatingPopup' $log)" -eq 2 ] || fail "no rating popup on $dev"
        grep 'native showRatingPopup' $log | grep -q 555010199 || fail "the rating popup lacks the store id"
      fi
      grep -q 'landing road common.Classes.MoreAppsPage' $log || fail "more apps did not open the page"
      ! grep -q ' scene common.scene-parents' $log || fail "iOS entered the Android parents' scene"
    fi
    ;;
  screens_ipad|screens_iphone)
    dev="${sc#screens_}"
    landing "$dev"
    open="$(tap_at settings-button landing.json)"
    printf 'frames 30\n%s\nwait 1300\ntree open.json\nquit\n' "$open" > probe-open.txt
    run probe-open "$dev" probe-open.txt
    {
      echo "frames 60"
      echo "screenshot ${dev}_landing.png"
      for t in Farm Watter Jungle Grassland; do
        tap_at "panel $t" landing.json
        echo "wait 1500"
        echo "screenshot ${dev}_map_$t.png"
        echo "tap $((15 + 38)) $((H - 20 - 38))"
        echo "wait 1000"
      done
      echo "$open"
      echo "wait 1300"
      echo "screenshot ${dev}_settings_difficulty.png"
      tap_any "handle settings" open.json; echo "wait 100"
      echo "screenshot ${dev}_settings_settings.png"
      tap_any "handle languages" open.json; echo "wait 100"
      echo "screenshot ${dev}_settings_languages.png"
      echo "quit"
    } > screens.txt
    run "$sc" "$dev" screens.txt
    no_missing "$sc.out"
    ;;
  *) fail "unknown scenario $sc" ;;
esac
echo "PASS $sc"
