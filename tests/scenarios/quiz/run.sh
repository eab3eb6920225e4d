#!/usr/bin/env bash
# run.sh SCENARIO DEVICE APP ASSETS OUT [shots]
# Plays one quiz scenario headless on the test build and checks its act log: the answers given,
# the stars (one "star" sound each), the modes stored in order, and no missing file. With
# "shots" it also writes the scenario's screenshots into OUT (slower: every frame is drawn).
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
sc="$1"; dev="$2"; app="$3"; assets="$4"; out="$5"; shots="${6:-}"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"
name="${sc}_${dev}"
fail() { echo "FAIL ($name): $*"; exit 1; }

# Where the dialog's buttons and the next-mode picture lie on each screen.
case "$dev" in
  ipad) home="425 578"; replay="583 578"; picture="900 384" ;;
  android-phone) home="596 578"; replay="754 578"; picture="1170 384" ;;
  *) fail "no places known for $dev" ;;
esac

script="$out/$name.txt"
sed -e "s|@OUT@|$out|g" -e "s|@DEV@|$dev|g" -e "s|@HOME@|$home|g" -e "s|@REPLAY@|$replay|g" \
    -e "s|@PICTURE@|$picture|g" "$here/$sc.txt" > "$script"
[ "$shots" = shots ] || sed -i '/^screenshot /d' "$script"

rm -rf "$out/$name-data"
"$app" --headless --seed 5 --device "$dev" --assets "$assets" --data "$out/$name-data" --log "$out/$name.log" \
  --script "$script" > "$out/$name.out" 2>&1
rc=$?
[ $rc -eq 0 ] || { cat "$out/$name.out"; fail "exited with $rc"; }
if grep -q "Missing" "$out/$name.out"; then grep "Missing" "$out/$name.out"; fail "a file is missing"; fi

# The script's header says what the log must show: "# answers N", "# stars N", "# stored A B C".
want() { sed -n "s/^# $1 //p" "$here/$sc.txt"; }
answers=$(grep -c " quiz-test answer " "$out/$name.log")
[ "$answers" -eq "$(want answers)" ] || fail "$answers answers given, $(want answers) wanted"
stars=$(grep -c "Games/Sounds/star.mp3" "$out/$name.log")
[ "$stars" -eq "$(want stars)" ] || fail "$stars stars filled, $(want stars) wanted"
stored=$(grep " pref edu_modeIndex " "$out/$name.log" | awk '{print $4}' | tr '\n' ' ' | sed 's/ $//')
[ "$stored" = "$(want stored)" ] || fail "modes stored: '$stored', wanted '$(want stored)'"
echo "PASS ($name): $answers answers, $stars stars, modes stored $stored"
