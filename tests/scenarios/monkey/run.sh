#!/usr/bin/env bash
# run.sh MONKEY PHOTO_SERVER ASSETS PHOTO_STORE OUT SEED FRAMES [DEVICE] [SECONDS]
# One monkey run over the whole game, its photos from a loopback store of its own and its photo
# cache in a folder of its own. The device follows from the seed unless given; with SECONDS the run ends after that much wall
# time if its frames have not run out first. On a failure (a
# finding, a crash, a sanitizer's report) it says the seed and how to replay it.
set -u
monkey="$1"; server="$2"; assets="$3"; store="$4"; out="$5"; seed="$6"; frames="$7"; device="${8:-}"; seconds="${9:-0}"
if [ -z "$device" ]; then
  devices=(ipad android-phone iphone android-tablet)
  device="${devices[$(( seed % ${#devices[@]} ))]}"
fi
work="$out/seed-$seed"
rm -rf "$work"; mkdir -p "$work/tmp" "$work/data"
server_pid=""
stop_server() { if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi; }
trap stop_server EXIT
"$server" "$store" "$work/port" "$work/requests.log" & server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || { echo "monkey: the photo server did not start"; exit 1; }
printf 'imageStoreBase=http://127.0.0.1:%s\n' "$(cat "$work/port")" > "$work/settings"

TMPDIR="$work/tmp" "$monkey" --seed "$seed" --frames "$frames" --seconds "$seconds" -- --device "$device" --assets "$assets" \
  --data "$work/data" --settings "$work/settings" --log "$work/act.log" > "$work/out.txt" 2>&1
rc=$?
grep '^monkey ' "$work/out.txt"
if [ $rc -ne 0 ]; then
  tail -n 80 "$work/out.txt" | grep -v '^monkey \(seed\|scenes\)'
  echo "monkey: FAILED on seed $seed ($device, $frames frames, exit $rc); its output and act log are in $work"
  echo "monkey: replay with: scripts/monkey.sh --seed $seed --frames $(sed -n 's/^monkey played=//p' "$work/out.txt" | head -1) --device $device"
  exit 1
fi
echo "monkey: seed $seed on $device passed"
