#!/usr/bin/env bash
# run.sh SCENARIO DEVICE APP TREE_QUERY ASSETS OUT
# The roads from the landing scene into the mini-games and back, on the real program by touches
# only: each step runs the program on the script so far with a `tree` dump at its end, finds
# where the next thing to touch stands, and writes that touch into the script. The run is seeded,
# so the program stands where the dump saw it when the longer script reaches the same moment.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
sc="$1"; dev="$2"; app="$3"; tq="$4"; assets="$5"; out="$6"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL ($sc on $dev): $*" >&2; exit 1; }

# run NAME SCRIPT_FILE: a fresh data folder each time, so every run starts alike
run() {
  rm -rf "$1-data"
  "$app" --headless --seed 7 --device "$dev" --assets "$assets" --data "$1-data" --log "$1.log" \
    --script "$2" > "$1.out" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || { tail -20 "$1.out"; fail "$1 exited with $rc"; }
}
# probe NAME SCRIPT TREE: SCRIPT, a dump into TREE, and quit
probe() { { cat "$2"; echo "tree $3"; echo quit; } > "$1.txt"; run "$1" "$1.txt"; }
# at TREE NAME: "cx cy" of the first shown object named NAME
at() { "$tq" "$1" find "$2" | awk '$5 == 1 { printf "%d %d\n", $3, $4; exit }'; }
tap_at() { local p; p=$(at "$1" "$2"); [ -n "$p" ] || fail "no \"$2\" on screen in $1"; echo "tap $p"; }
# the names of the shown objects whose name begins with PREFIX
named() { grep -o "\"name\": \"$2[^\"]*\"" "$1" | sed 's/^"name": "//; s/"$//' | sort -u; }
no_missing() {
  ! grep -E "Missing picture|NOT FOUND|could not be read|Could not|cannot open|Cannot open|cannot read|cannot load" "$1" \
    || fail "a missing file in $1"
}
# log lines after the first line that matches PATTERN
after() { awk -v p="$2" 'found { print } !found && $0 ~ p { found = 1 }' "$1"; }

# The landing scene and the content size (from its background, W + 100 wide and H tall).
printf 'frames 30\nexpect-scene scene-theme-menu\n' > landing.txt
probe probe-landing landing.txt landing.json
read -r W H <<<"$("$tq" landing.json find "Assets/Images/landing/main-bg.png" | awk '{ printf "%d %d\n", $3 * 2 - 100, $4 * 2; exit }')"
[ -n "$W" ] || fail "no landing scene"

# to_map THEME SCRIPT: the landing scene's panel of THEME, then the map
to_map() {
  { cat landing.txt; tap_at landing.json "panel $1"; echo "wait 1200"; echo "expect-scene scene-main-menu"; } > "$2"
}
# into_view SCRIPT NAME TREE: drags the map until the entry NAME stands in the middle half of the
# screen, writing the drags onto SCRIPT; its tree at the end is TREE
into_view() {
  local i x
  for i in 1 2 3 4; do
    probe "probe-$3" "$1" "$3"
    x=$(at "$3" "$2" | awk '{print $1}')
    [ -n "$x" ] || x=$("$tq" "$3" find "$2" | awk '{ printf "%d", $3; exit }')
    [ -n "$x" ] || fail "no \"$2\" on the map"
    [ "$x" -ge $((W / 4)) ] && [ "$x" -le $((W * 3 / 4)) ] && return
    # a drag of the sky moves the map by its length; at most half the screen at a time
    local d=$((x - W / 2)); [ $d -gt $((W / 2)) ] && d=$((W / 2)); [ $d -lt $((-W / 2)) ] && d=$((-W / 2))
    { echo "drag $((W / 2 + d / 2 + W / 8)) 150 $((W / 2 - d / 2 + W / 8)) 150 400"; echo "wait 300"; } >> "$1"
  done
  fail "\"$2\" never came into view"
}

# back_to_map NAME LOG: the theme map came back from the mini-game with its music still going and
# no sound of the game after it; the back key then leads to the landing scene
back_to_map() {
  local log="$2" from
  from=$(grep -n " scene $1 " "$log" | head -1 | cut -d: -f1)
  [ -n "$from" ] || fail "the game $1 was never entered"
  local back=$(awk -v f="$from" 'NR > f && / scene scene-main-menu slideUp 400$/ { print NR; exit }' "$log")
  [ -n "$back" ] || fail "no way back to the map from $1"
  # the map's music: the theme's track started before the game, and nothing stopped or changed it
  # until the map was left for the landing scene
  grep -q "music .*Assets/Sound/music/$theme.mp3 .*loops=-1" <(head -n "$from" "$log") || fail "no $theme music before the game"
  local home_at; home_at=$(awk -v f="$from" 'NR > f && / scene scene-theme-menu / { print $1; exit }' "$log")
  ! awk -v f="$from" -v t="${home_at:-1e12}" 'NR > f && $1 < t' "$log" | grep -E " stop channel=1$| music " \
    || fail "the map's music was stopped or started again by the game or its way back"
  # no sound of the game once the map was asked for: its folders, the spoken names and the effects
  # only the games play (the map plays its buttons and its wiggling animals' cries)
  local late
  late=$(awk -v b="$back" 'NR > b && / play / && /\/Games\/|\/Speech\/|Sound\/(cheer|no|smile|baloon_pop)\.mp3/ { print }' "$log")
  [ -z "$late" ] || { echo "$late" | head -5; fail "the game's sounds played after it was left"; }
}

# badge TREE: the animal that carries the shower badge on the map in TREE
badge() {
  local a
  for a in $("$tq" "$1" children animals | awk '{print $4}'); do
    "$tq" "$1" children "$a" 2>/dev/null | grep -q " shower badge\$" && { echo "$a"; return; }
  done
}

# shoot NAME: a screenshot line when the scenario keeps pictures
shoot() { [ -z "${shots:-}" ] || echo "screenshot ${dev}_$1.png"; }
# quiz_entry SCRIPT: the map of SCRIPT, its balloons brought into view and tapped, the quiz's first
# question in place
quiz_entry() {
  into_view "$1" "quiz balloons" "$1.map.json"
  local tap; tap=$(tap_at "$1.map.json" "quiz balloons") || fail "$tap"
  { shoot map_quiz; echo "$tap"; echo "wait 600"; echo "expect-scene Scenes.Games.scene-education"; echo "wait 1900"; shoot quiz_first; } >> "$1"
}
# washing_entry SCRIPT: the map of SCRIPT, its shower badge brought into view and tapped; `animal`
# is the animal that carries it
washing_entry() {
  into_view "$1" "shower badge" "$1.map.json"
  animal=$(badge "$1.map.json")
  [ -n "$animal" ] || fail "no animal carries the shower badge"
  local tap; tap=$(tap_at "$1.map.json" "shower badge") || fail "$tap"
  { shoot map_badge; echo "$tap"; echo "wait 600"; echo "expect-scene Scenes.Games.scene-washing"; } >> "$1"
}

# home_then_back TREE: the dialog's Home in TREE, the map, and the back key to the landing scene:
# the map's go-back function is the one on top of the back-key stack
home_then_back() {
  tap_at "$1" "Assets/Images/interface/GameDialogs.png#btn-tomenu"
  printf 'wait 1000\nexpect-scene scene-main-menu\nkey back\nwait 1000\nexpect-scene scene-theme-menu\nquit\n'
}

case "$sc" in
  quiz)
    # A silhouette quiz (the first mode): eight cards placed and one wrong card let go on the
    # slot, which goes home; the clock runs out, one star of three, the dialog, Home.
    theme=Farm; answers=8
    to_map $theme quiz-1.txt
    quiz_entry quiz-1.txt
    # each question: the asked animal's card onto the slot
    for i in $(seq 1 $answers); do
      probe "probe-q$i" "quiz-$i.txt" "q$i.json"
      asked=$(named "q$i.json" "question " | head -1); asked=${asked#question }
      [ -n "$asked" ] || fail "no question asked at answer $i"
      card=$(at "q$i.json" "card $asked"); slot=$(at "q$i.json" "Assets/Images/Games/Education/Education.png#target-node")
      [ -n "$card" ] && [ -n "$slot" ] || fail "no card of $asked or no slot at answer $i"
      {
        cat "quiz-$i.txt"
        if [ "$i" -eq 2 ]; then
          wrong=$(named "q$i.json" "card " | grep -vx "card $asked" | head -1)
          echo "drag $(at "q$i.json" "$wrong") $slot 300"
          echo "wait 1200"
        fi
        echo "drag $card $slot 300"
        echo "wait 2500"
      } > "quiz-$((i + 1)).txt"
    done
    # the clock: 90 s from the quiz's build, a tick more, the bursts' 4500 ms, the buttons' rise
    waited=$(awk '/^wait / { t += $2 } /^drag / { t += $6 } /expect-scene Scenes.Games.scene-education/ { t = 600 } END { print t }' "quiz-$((answers + 1)).txt")
    { cat "quiz-$((answers + 1)).txt"; echo "wait $((91000 + 4500 + 3000 - waited))"; } > quiz-end.txt
    probe probe-dialog quiz-end.txt quiz_dialog.json
    { cat quiz-end.txt; home_then_back quiz_dialog.json; } > quiz.txt
    run quiz quiz.txt
    log=quiz.log
    no_missing quiz.out
    [ "$(grep -c ' scene Scenes.Games.scene-education slideUp 400$' $log)" -eq 1 ] || fail "the balloons did not open the quiz once"
    grep -q "pref edu_modeIndex 2" $log || fail "the silhouette game did not store the sound mode next"
    [ "$(grep -c 'Games/Sounds/star.mp3' $log)" -eq 1 ] || fail "$answers of 21 right answers did not fill one star"
    [ "$(grep -c "Education/Sounds/puzzle-come.mp3" $log)" -eq $((answers + 1)) ] || fail "not one question more than the answers given"
    back_to_map Scenes.Games.scene-education $log
    echo "quiz: $answers answers, one star, Home to the $theme map"
    ;;
  washing)
    # The shower badge of a map, a whole washing game of the animal that carries it, Home.
    theme=Farm
    to_map $theme washing-0.txt
    washing_entry washing-0.txt
    pic=$(ls "$assets"/Assets/Images/*/Puzzles/"$animal"/"$animal".png 2>/dev/null | head -1)
    [ -n "$pic" ] || fail "no picture of $animal"
    read -r pw ph < <(od -An -tu4 --endian=big -j16 -N8 "$pic")
    { cat washing-0.txt; awk -v W="$W" -v H="$H" -v pw="$pw" -v ph="$ph" -v nm="road" -f "$here/../washing/stages.awk" | grep -v '^screenshot '; } > washing-1.txt
    probe probe-dialog washing-1.txt washing_dialog.json
    { cat washing-1.txt; home_then_back washing_dialog.json; } > washing.txt
    run washing washing.txt
    log=washing.log
    no_missing washing.out
    grep -q " scene Scenes.Games.scene-washing slideUp 400$" $log || fail "the badge did not open the washing game"
    source "$here/../washing/whole_game.sh"
    # from the map's entry on: the game's first sound comes as it is built, before its scene line
    after $log " scene scene-main-menu " > washing-game.log
    whole_game washing-game.log "$animal"
    back_to_map Scenes.Games.scene-washing $log
    echo "washing: $animal washed from the $theme map's badge, Home"
    ;;
  memory)
    # The memory icon of a map, level 1 played whole: a non-pair opened and closed, the three
    # pairs, a back press in the finish that does nothing, then the back button to the map.
    theme=Jungle
    to_map $theme memory-1.txt
    into_view memory-1.txt "memory icon" memory_map.json
    { tap_at memory_map.json "memory icon"; echo "wait 600"; echo "expect-scene Scenes.Games.scene-memory"; echo "wait 500"; } >> memory-1.txt
    probe probe-boxes memory-1.txt boxes.json
    # "cx cy animal" of every box, the two of each animal next to each other
    "$tq" boxes.json children memory > /dev/null || fail "no memory game"
    boxes=$(grep -o '"name": "box [^"]*"' boxes.json | sed 's/"name": "box //; s/"$//' | sort -u)
    [ "$(echo "$boxes" | wc -l)" -eq 3 ] || fail "level 1 does not hide three pairs: $boxes"
    set -- $boxes
    {
      cat memory-1.txt
      # two boxes of two animals open and close again
      "$tq" boxes.json find "box $1" | awk '$5 == 1 { printf "tap %d %d\n", $3, $4; exit }'
      "$tq" boxes.json find "box $2" | awk '$5 == 1 { printf "tap %d %d\n", $3, $4; exit }'
      echo "wait 2000"
      for a in $boxes; do
        "$tq" boxes.json find "box $a" | awk '$5 == 1 { printf "tap %d %d\n", $3, $4 }'
        echo "wait 2800"
      done
      # the finish locks the back key for 9000 ms
      echo "key back"; echo "wait 600"; echo "expect-scene Scenes.Games.scene-memory"
      echo "wait 9000"
      echo "tap 48 47"; echo "wait 1000"; echo "expect-scene scene-main-menu"
      echo "key back"; echo "wait 1000"; echo "expect-scene scene-theme-menu"; echo quit
    } > memory.txt
    run memory memory.txt
    log=memory.log
    no_missing memory.out
    [ "$(grep -c ' scene Scenes.Games.scene-memory slideUp 400$' $log)" -eq 1 ] || fail "the memory icon did not open the game once"
    [ "$(grep -c 'Speech/Animals/' $log)" -eq 3 ] || fail "not three pairs found"
    grep -q "Sound/cheer.mp3" $log || fail "no cheer at the finish"
    back_to_map Scenes.Games.scene-memory $log
    echo "memory: level 1 from the $theme map, the finish, back"
    ;;
  sorting)
    # The Watter map's submarine, a whole set of the sorting game: each card dropped first on the
    # other theme's panel (it goes back) and then on its own; then the back button to the map.
    theme=Watter
    to_map $theme sorting-1.txt
    into_view sorting-1.txt submarine sorting_map.json
    { tap_at sorting_map.json submarine; echo "wait 600"; echo "expect-scene Scenes.Games.scene-sorting"; echo "wait 2000"; } >> sorting-1.txt
    # one card shows at a time; the set is done when none shows, and the next is dealt after the
    # smiley burst, whose rays lie over the back button until then
    i=1
    while :; do
      probe "probe-s$i" "sorting-$i.txt" "s$i.json"
      card=$(named "s$i.json" "card " | head -1)
      [ -n "$card" ] || break
      [ $i -le 20 ] || fail "no end of the set after 20 cards"
      own=$(echo "$card" | awk '{print $2}')
      other=$(named "s$i.json" "panel " | grep -vx "panel $own" | head -1)
      from=$(at "s$i.json" "$card")
      [ -n "$from" ] && [ -n "$other" ] || fail "no card or panels at step $i"
      {
        cat "sorting-$i.txt"
        echo "drag $from $(at "s$i.json" "$other") 600"; echo "wait 600"
        echo "drag $from $(at "s$i.json" "panel $own") 600"; echo "wait 2700"
      } > "sorting-$((i + 1)).txt"
      i=$((i + 1))
    done
    sorted=$((i - 1))
    [ $sorted -ge 2 ] || fail "no cards were sorted"
    { cat "sorting-$i.txt"; echo "wait 4000"; } > sorting-next.txt
    probe probe-next sorting-next.txt next.json
    [ -n "$(named next.json "card ")" ] || fail "no next set was dealt"
    { cat sorting-next.txt; echo "tap 48 47"; echo "wait 1000"; echo "expect-scene scene-main-menu"
      echo "key back"; echo "wait 1000"; echo "expect-scene scene-theme-menu"; echo quit; } > sorting.txt
    run sorting sorting.txt
    log=sorting.log
    no_missing sorting.out
    [ "$(grep -c ' scene Scenes.Games.scene-sorting slideUp 400$' $log)" -eq 1 ] || fail "the submarine did not open the game once"
    [ "$(grep -c 'Sound/no.mp3' $log)" -ge "$sorted" ] || fail "a card dropped on the other panel stayed"
    grep -q "Sound/smile.mp3" $log || fail "no smiley at the end of the set"
    back_to_map Scenes.Games.scene-sorting $log
    echo "sorting: $sorted cards of a set from the $theme map's submarine, back"
    ;;
  screens)
    # The maps with their entries, the quiz's first question and the washing game's first stage,
    # each reached by its road.
    shots=1
    to_map Farm screens-quiz.txt
    quiz_entry screens-quiz.txt
    { cat screens-quiz.txt; echo quit; } > screens-quiz-run.txt
    run screens-quiz screens-quiz-run.txt
    to_map Farm screens-washing.txt
    washing_entry screens-washing.txt
    { cat screens-washing.txt; echo "wait 1400"; shoot washing_first; echo quit; } > screens-washing-run.txt
    run screens-washing screens-washing-run.txt
    to_map Watter screens-sea.txt
    into_view screens-sea.txt submarine sea.json
    { cat screens-sea.txt; shoot map_submarine; echo quit; } > screens-sea-run.txt
    run screens-sea screens-sea-run.txt
    for f in screens-quiz screens-washing screens-sea; do no_missing "$f.out"; done
    ;;
  *) fail "unknown scenario $sc" ;;
esac
echo "PASS $sc on $dev"
