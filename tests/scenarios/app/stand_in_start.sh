#!/usr/bin/env bash
# stand_in_start.sh PINDLEWICK SCRIPT OUT_DIR ASSETS
# A first start on the stand-in tree: it must pass its checks and print nothing but the native
# calls (no missing sound, string table or data file).
set -u
exe="$1"; script="$2"; out="$3"; assets="$4"
data="$out/app-stand-in-data"
rm -rf "$data"
console="$("$exe" --headless --device android-phone --assets "$assets" --data "$data" \
    --script "$script" --log "$out/app-stand-in.log" 2>&1)" || { printf '%s\n' "$console"; echo "run failed"; exit 1; }
printf '%s\n' "$console"
other="$(grep -v '^native ' <<<"$console" | grep -v '^$')"
if [ -n "$other" ]; then echo "unexpected console output:"; printf '%s\n' "$other"; exit 1; fi
exit 0
