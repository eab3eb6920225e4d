#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, generates the stand-in asset tree,
# checks the one-definition rule in a link-time-optimised build,
# and runs every test (unit, scenario, asset checks), then each fuzz target briefly.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${PW_TEST_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
# A second, link-time-optimised build fails on two definitions of one name (which the sanitized
# build links silently); unoptimised and without the asset tree, so it only costs the compile.
odr="${PW_ODR_BUILD_DIR:-$root/build-odr}"
cmake -S "$root" -B "$odr" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 \
  -DPW_ODR_CHECK=ON -DPW_ASSETS=OFF >/dev/null
cmake --build "$odr" -j "$jobs"
export SDL_AUDIODRIVER=dummy
# Leak checking is on (PW_LEAK_CHECK=0 turns it off); the suppressions name only the GL driver's
# and system libraries' own allocations, so any leak of ours fails its test.
leaks="${PW_LEAK_CHECK:-1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=$leaks:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600
if [ -x "$root/scripts/fuzz.sh" ] || [ -f "$root/scripts/fuzz.sh" ]; then
  bash "$root/scripts/fuzz.sh"
fi
