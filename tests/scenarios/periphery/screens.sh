#!/usr/bin/env bash
# screens.sh APP ASSETS OUT DEVICE
# Plays screens.txt headless on DEVICE and keeps its screenshots in OUT; fails when the run
# fails or the console names a missing file.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
app="$1"; assets="$2"; out="$3"; device="$4"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"; cd "$out"
rm -rf data
"$app" --headless --seed 3 --device "$device" --assets "$assets" --data data --log screens.log \
  --script "$here/screens.txt" > screens.out 2>&1
rc=$?
[ $rc -eq 0 ] || { cat screens.out; echo "FAIL: exited with $rc"; exit 1; }
if grep -q "Missing" screens.out; then grep "Missing" screens.out; echo "FAIL: a file is missing"; exit 1; fi
echo "PASS ($device)"
