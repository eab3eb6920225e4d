#!/usr/bin/env bash
# two_starts.sh PINDLEWICK SCRIPTS_DIR OUT_DIR ASSETS
# Two runs on one fresh data folder: the first saves the defaults, the second finds them.
set -u
exe="$1"; scripts="$2"; out="$3"; assets="$4"
data="$out/app-two-starts-data"
rm -rf "$data"
run() {
    "$exe" --headless --device android-phone --assets "$assets" --data "$data" \
        --script "$scripts/$1.txt" --log "$out/app-$1.log"
}
run first_start || { echo "first start failed"; exit 1; }
grep -q ' pref config ' "$out/app-first_start.log" || { echo "first start did not save config"; exit 1; }
run second_start || { echo "second start failed"; exit 1; }
if grep -q ' pref config ' "$out/app-second_start.log"; then echo "second start wrote config again"; exit 1; fi
# the start-up itself saves no music switch: the landing scene's track is the first to
first_pref=$(grep -n ' pref music ' "$out/app-first_start.log" | head -1 | cut -d: -f1)
started=$(grep -n ' startup backbutton' "$out/app-first_start.log" | head -1 | cut -d: -f1)
if [ -n "$first_pref" ] && [ "$first_pref" -lt "${started:-0}" ]; then echo "music saved before any track"; exit 1; fi
exit 0
