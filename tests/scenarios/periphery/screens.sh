#!/usr/bin/env bash
# screens.sh APP TREE_QUERY ASSETS OUT DEVICE
# Plays screens.txt headless on DEVICE and keeps its screenshots in OUT; fails when the run
# fails or the console names a missing file. A first short run finds where the accessory stage
# puts its first piece and that piece's silhouette on this screen, for the drag between them.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
app="$1"; query="$2"; assets="$3"; out="$4"; device="$5"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"; cd "$out"
fail() { echo "FAIL ($device): $*"; exit 1; }
play() {  # play SCRIPT NAME
  rm -rf data
  "$app" --headless --seed 3 --device "$device" --assets "$assets" --data data --log "$2.log" \
    --script "$1" > "$2.out" 2>&1 || { cat "$2.out"; fail "$2 exited with $?"; }
}
printf 'goto showcase.accessories\nwait 1500\ntree probe.json\nquit\n' > probe.txt
play probe.txt probe
read -r _ _ px py _ < <("$query" probe.json find accessory-uacc1) || fail "no piece on the panel"
read -r _ _ tx ty _ < <("$query" probe.json find silhouette-uacc1) || fail "no silhouette"
sed "s/^@DRAG@$/drag $px $py $tx $ty 500/" "$here/screens.txt" > screens.resolved.txt
play screens.resolved.txt screens
if grep -q "Missing" screens.out; then grep "Missing" screens.out; fail "a file is missing"; fi
echo "PASS ($device)"
