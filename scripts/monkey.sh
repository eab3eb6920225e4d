#!/usr/bin/env bash
# The monkey for longer than CI plays it, on the sanitized build (build-test/, or
# $PW_TEST_BUILD_DIR), with leak checking on:
#   scripts/monkey.sh [--seed N] [--frames N] [--minutes M] [--device NAME]
# With --seed it plays that seed once: for --frames frames as a replay, or for --minutes of wall
# time. Without, it plays fresh seeds one after the other until the minutes (default 10) are up,
# each for --frames frames (default 36000, ten minutes of the game's time), and prints every
# failing seed with the command that replays it.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PW_TEST_BUILD_DIR:-$root/build-test}"
seed=""; frames=""; minutes=""; device=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    --device) device="$2"; shift 2 ;;
    *) echo "usage: scripts/monkey.sh [--seed N] [--frames N] [--minutes M] [--device NAME]" >&2; exit 2 ;;
  esac
done
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_SANITIZE=ON >/dev/null || exit 3
fi
cmake --build "$build" -j 4 --target pw_monkey pw_photo_server assets >/dev/null || exit 3
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
out="$build/scenarios/monkey-long"
play() { # SEED FRAMES SECONDS
  bash "$root/tests/scenarios/monkey/run.sh" "$build/pw_monkey" "$build/pw_photo_server" "$build/assets" \
    "$build/photo-store" "$out" "$1" "$2" "$device" "$3"
}
if [ -n "$seed" ]; then
  if [ -n "$minutes" ] && [ -z "$frames" ]; then play "$seed" 1000000000 $(( minutes * 60 ))
  else play "$seed" "${frames:-36000}" 0
  fi
  exit $?
fi
frames="${frames:-36000}"; minutes="${minutes:-10}"
end=$(( $(date +%s) + minutes * 60 ))
failed=()
runs=0
while [ "$(date +%s)" -lt "$end" ]; do
  s=$(( (RANDOM << 15 | RANDOM) + 1000 ))
  runs=$(( runs + 1 ))
  play "$s" "$frames" 0 || failed+=("$s")
done
echo "monkey: $runs runs, ${#failed[@]} failed${failed:+: seeds ${failed[*]}}"
[ ${#failed[@]} -eq 0 ]
