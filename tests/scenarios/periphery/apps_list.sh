#!/usr/bin/env bash
# apps_list.sh APP PHOTO_SERVER ASSETS OUT
# The information scene on the real program against an apps-list service on this machine (the
# photo server on a folder laid out as the service's addresses): the first start loads the list,
# its pictures and keeps it; the second, with the same update id, asks for no list.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
app="$1"; server="$2"; assets="$3"; out="$4"
rm -rf "$out"; mkdir -p "$out"; cd "$out"
fail() { echo "FAIL (apps list): $*"; exit 1; }
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null' EXIT
# The pictures' folder of this run alone.
export TMPDIR="$out/tmp"; mkdir -p "$TMPDIR"

svc="$out/service"; mkdir -p "$svc/api/apps-list"
key="?appID=555010199"  # an iPad asks by its App Store id
printf '7\n' > "$svc/api/apps-list/$key&action=updateID"
cp "$assets/common/Images/V2/icons/app1.png" "$svc/icon1.png"
cp "$assets/common/Images/V2/icons/app2.png" "$svc/icon2.png"
cp "$assets/common/Images/scene-info/appdata/app1.png" "$svc/shot1.png"
"$server" "$svc" port.txt requests.log & server_pid=$!
for _ in $(seq 100); do [ -s port.txt ] && break; sleep 0.05; done
[ -s port.txt ] || fail "the service did not start"
base="http://127.0.0.1:$(cat port.txt)"
cat > "$svc/api/apps-list/$key" <<JSON
[{"apkID":"com.zorvik.apk.SeaSongs","appID":"555010300","title":"Sea Songs","description":"Songs and sounds of the sea for the youngest sailors.","protocol":"","icon":"$base/icon1.png","screenshot":"$base/shot1.png"},
 {"apkID":"com.zorvik.apk.FarmFriends","appID":"555010301","title":"Farm Friends","description":"Meet the animals of the farm, one by one.","protocol":"","icon":"$base/icon2.png","screenshot":"$base/gone.png"}]
JSON
# An Android phone asks by its package name, for the same list.
akey="?apkID=com.zorvik.apk.Pindlewick"
cp "$svc/api/apps-list/$key&action=updateID" "$svc/api/apps-list/$akey&action=updateID"
cp "$svc/api/apps-list/$key" "$svc/api/apps-list/$akey"
echo "appsListServiceAddress=$base" > settings.txt

# The answers come in real time while frames run on the virtual clock: a screenshot at the end
# makes every frame drawn, so the long wait gives the service a few seconds of real time.
run() {  # run NAME WAIT_MS SCREENSHOT [DEVICE]
  { echo "goto common.scene-info"; echo "wait $2"; echo "screenshot $3"; echo quit; } > "$1.txt"
  "$app" --headless --seed 3 --device "${4:-ipad}" --assets "$assets" --data "data-${4:-ipad}" --settings settings.txt \
    --log "$1.log" --script "$1.txt" > "$1.out" 2>&1 || { cat "$1.out"; fail "$1 exited with $?"; }
}
has() { grep -qF -- "$2" "$1" || fail "$1 lacks \"$2\""; }

run first 20000 apps-list.png
has first.out "update ID not equal, updating ....."
has first.out "game list loaded with 4 items to load"
has first.log "download $base/icon2.png ok 200"
has first.log "download $base/gone.png error http 404"
has first.log "pref more_apps"
has first.log "pref updateID 7"
[ -f "$TMPDIR/pindlewick-$(id -u)/icon_555010300.png" ] || fail "the icon is not in the temporary folder"

run second 20000 apps-list-again.png
has second.out "update ID is equal"
[ "$(grep -cF "GET /api/apps-list/$key&action=updateID" requests.log)" -eq 2 ] || fail "the update id was not asked twice"
[ "$(grep -cxF "GET /api/apps-list/$key" requests.log)" -eq 1 ] || fail "the list was asked for again"
# The list on a phone.
run phone 20000 apps-list-phone.png android-phone
has phone.out "game list loaded with 4 items to load"
has phone.log "pref updateID 7"
echo "PASS (apps list)"
