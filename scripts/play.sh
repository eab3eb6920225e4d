#!/usr/bin/env bash
# Builds the game and its stand-in asset tree, then starts it in a window.
# Extra arguments go to the game (e.g. --device ipad).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${PW_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=OFF -DPW_BENCH=OFF >/dev/null
cmake --build "$build"
exec "$build/pindlewick" "$@"
