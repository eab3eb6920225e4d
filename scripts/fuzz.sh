#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while (FUZZ_SECONDS, default 20)
# from the seed corpus in tests/fuzz-corpus/. Seeds are copied, so the repository is never written.
# Exits non-zero when a target finds a crash; the input that did it is left in the build folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${FUZZ_BUILD:-$ROOT/build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing; run scripts/install-deps.sh" >&2
  exit 1
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPW_FUZZ=ON -DPW_TESTS=OFF -DPW_BENCH=OFF -DPW_ASSETS=OFF >/dev/null

targets=(xml plist json)
[ -d "$ROOT/engine/skeleton" ] && targets+=(skeleton)
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
ninja -C "$BUILD" "${names[@]}"

status=0
for t in "${targets[@]}"; do
  work="$BUILD/corpus-$t"
  rm -rf "$work" && mkdir -p "$work" "$BUILD/crashes-$t"
  cp "$ROOT/tests/fuzz-corpus/$t/"* "$work/"
  echo "fuzz: $t for ${SECONDS_EACH}s"
  if ! (cd "$BUILD/crashes-$t" && "$BUILD/fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len=65536 \
        -rss_limit_mb=2048 -print_final_stats=1 "$work" >"$BUILD/fuzz-$t.log" 2>&1); then
    echo "fuzz: $t FAILED; see $BUILD/fuzz-$t.log and $BUILD/crashes-$t/" >&2
    tail -n 40 "$BUILD/fuzz-$t.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units" "$BUILD/fuzz-$t.log" | sed "s/^/fuzz: $t /" || true
  fi
done
exit "$status"
