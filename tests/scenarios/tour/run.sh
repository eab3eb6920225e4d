#!/usr/bin/env bash
# run.sh CASE DEVICE LANGUAGE APP PHOTO_SERVER ASSETS PHOTO_STORE OUT
# One leg of the tour of the whole game on the real program, from its first screen, by touches
# and the back key only: CASE.txt of this folder with its placeholders filled in, played headless
# on DEVICE in LANGUAGE against a loopback photo store of its own. It fails when the run fails,
# when the console prints a line the allow-list (allowed.txt) does not know or one that reports
# a missing or unreadable file, and when the game asks for a file the asset table (manifest.tsv)
# does not hold, or when the act log misses what CASE.order asks for: its lines, in their order
# ("tree FILE TEXT": a text TEXT in the display tree written to FILE). The files asked for are
# left in NAME.files for unread.sh.
#
# Placeholders, each alone on its line:
#   @LANG@, @NAME@              the language, the leg's name (anywhere in a line)
#   @answer                     a tap on the right key of the parental gate that stands then
#   @washing                    the whole washing game that stands then, up to its dialog
#   @memory                     every pair of the memory level that stands then, opened
#   @sorting                    the card that shows dropped on its own theme's panel
# The last three read the display tree: the run up to that line is played first (the seed
# replays it exactly) and its tree read.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
sc="$1"; dev="$2"; lang="$3"; app="$4"; server="$5"; assets="$6"; store="$7"; out="$8"
here="$(cd "$(dirname "$0")" && pwd)"
name="${sc}_${dev}_${lang}"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL ($name): $*"; exit 1; }

server_pid=""
stop_server() { if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi; }
trap stop_server EXIT
rm -rf "$name.port" "$name-tmp"; mkdir -p "$name-tmp"
# Photos are cached in the temporary folder: one of its own, so every run fetches.
export TMPDIR="$out/$name-tmp"
"$server" "$store" "$name.port" "$name-requests.log" --missing /vrell-animals/AnimalsImages/Cow/2.jpg & server_pid=$!
for _ in $(seq 100); do [ -s "$name.port" ] && break; sleep 0.05; done
[ -s "$name.port" ] || fail "the photo server did not start"
{ cat "$here/settings.txt"; echo "imageStoreBase=http://127.0.0.1:$(cat "$name.port")"; } > "$name.settings"

# play SCRIPT STEM: a fresh data folder each time, so every run starts alike
play() {
  rm -rf "$2-data"
  "$app" --headless --seed 5 --device "$dev" --assets "$assets" --data "$2-data" --settings "$name.settings" \
    --log "$2.log" --record-files "$2.files" --script "$1" > "$2.out" 2>&1
}
# probe LINE: the resolved script up to LINE, its display tree in $name.probe.json
probe() {
  { head -n $(($1 - 1)) "$name.resolved.txt" | grep -v '^screenshot '; echo "tree $name.probe.json"; echo quit; } > "$name.probe.txt"
  play "$name.probe.txt" "$name.probe" || { tail -5 "$name.probe.out"; fail "the probe up to line $1 failed"; }
}
# centres NAME [all]: "x y" of the middle of the first (or every) shown object named NAME in
# the probe's tree
centres() {
  python3 - "$name.probe.json" "$1" "${2:-first}" <<'PY'
import json, sys
def walk(o, shown):
    shown = shown and o.get("visible", True)
    if shown and o.get("name") == sys.argv[2] and o.get("bounds"):
        b = o["bounds"]; print(int((b[0] + b[2]) / 2), int((b[1] + b[3]) / 2))
        if sys.argv[3] == "first": sys.exit(0)
    for c in o.get("children", []): walk(c, shown)
walk(json.load(open(sys.argv[1])), True)
PY
}
# named PREFIX: the names of the shown objects that begin with PREFIX
named() { grep -o "\"name\": \"$1[^\"]*\"" "$name.probe.json" | sed 's/^"name": "//; s/"$//' | sort -u; }
# replace LINE FILE: line LINE of the resolved script becomes the lines of FILE
replace() { { head -n $(($1 - 1)) "$name.resolved.txt"; cat "$2"; tail -n +$(($1 + 1)) "$name.resolved.txt"; } > "$name.next.txt"
  mv "$name.next.txt" "$name.resolved.txt"; }

sed "s/@LANG@/$lang/g; s/@NAME@/$name/g" "$here/$sc.txt" > "$name.resolved.txt"
[ -z "${TOUR_SHOTS:-}" ] && sed -i '/^screenshot /d' "$name.resolved.txt"
while n=$(grep -n -m1 '^@' "$name.resolved.txt" | cut -d: -f1); [ -n "$n" ]; do
  set -- $(sed -n "${n}p" "$name.resolved.txt")
  case "$1" in
    @answer)
      probe "$n"
      q=$(grep -oE '"text": *"[0-9]\+[0-9]="' "$name.probe.json" | tail -n 1 | grep -oE '[0-9]\+[0-9]')
      [ -n "$q" ] || fail "no gate question shows before line $n"
      echo "tap-on gate-key-$(( ${q%+*} + ${q#*+} ))" > "$name.step" ;;
    @washing)
      # the content size and the washed animal (its picture is the puzzle's), from a probe
      probe "$n"
      read -r W H < <(sed -n 's/.* startup content \([0-9]*\)x\([0-9]*\) .*/\1 \2/p' "$name.probe.log")
      pic=$(grep -o '"name": "Assets/Images/[A-Za-z]*/Puzzles/[^"/]*/[^"/]*\.png"' "$name.probe.json" | head -1 | cut -d'"' -f4)
      [ -n "$pic" ] || fail "no animal to wash before line $n"
      read -r pw ph < <(od -An -tu4 --endian=big -j16 -N8 "$assets/$pic")
      awk -v W="$W" -v H="$H" -v pw="$pw" -v ph="$ph" -v nm="$name" -f "$here/../washing/stages.awk" \
        | grep -v '^screenshot ' > "$name.step" ;;
    @memory)
      probe "$n"
      for a in $(named "box " | sed 's/^box //'); do
        centres "box $a" all | sed 's/^/tap /'; echo "wait 2800"
      done > "$name.step"
      [ "$(grep -c '^tap' "$name.step")" -ge 6 ] || fail "no pairs of boxes before line $n" ;;
    @sorting)
      probe "$n"
      card=$(named "card " | head -1); own=${card#card }; own=${own%% *}
      from=$(centres "$card"); to=$(centres "panel $own")
      [ -n "$from" ] && [ -n "$to" ] || fail "no card or no panel of its theme before line $n"
      echo "drag $from $to 600" > "$name.step" ;;
    *) fail "unknown placeholder $1 at line $n" ;;
  esac
  replace "$n" "$name.step"
done

play "$name.resolved.txt" "$name"
rc=$?
[ $rc -eq 0 ] || { tail -20 "$name.out"; fail "exited with $rc"; }

# The console: a missing or unreadable file fails whatever the allow-list says; every other
# line must be one the allow-list expects.
missing='Missing picture|NOT FOUND|not found|could not be read|Could not|cannot open|Cannot open|cannot read|cannot load|cannot be played|is missing'
if grep -E "$missing" "$name.out"; then fail "the console reports a missing or unreadable file"; fi
allowed=$(grep -v '^#' "$here/allowed.txt" | grep -v '^$')
unexpected=$(grep -vE -f <(echo "$allowed") "$name.out")
[ -z "$unexpected" ] || { echo "$unexpected" | head -20; fail "the console printed lines the tour does not expect"; }

# Every file asked for lies in the asset table.
table=$(grep -v '^#' "$assets/manifest.tsv" | cut -f1 | sort -u)
stray=$(comm -23 "$name.files" <(echo "$table"))
[ -z "$stray" ] || { echo "$stray"; fail "the game asked for files the asset table does not hold"; }
# What the act log must show, in this order.
last=0
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  line="${line//@LANG@/$lang}"; line="${line//@NAME@/$name}"
  if [ "${line%% *}" = tree ]; then
    set -- $line
    grep -qF "\"text\": \"$3\"" "$2" || fail "no text \"$3\" in $2"
    continue
  fi
  at=$(awk -v t="$line" -v from="$last" 'NR > from && index($0, t) { print NR; exit }' "$name.log")
  [ -n "$at" ] || fail "\"$line\" does not follow line $last of the act log"
  last=$at
done < "$here/$sc.order"
echo "PASS ($name): $(grep -c ' scene ' "$name.log") scene changes, $(wc -l < "$name.files") files read"
