#!/usr/bin/env bash
# languages.sh DEVICE APP PHOTO_SERVER ASSETS PHOTO_STORE OUT
# The language leg of the tour (language.txt) in every language of the stand-in tree's list but
# English, which the roads leg speaks.
set -u
dev="$1"; shift
here="$(cd "$(dirname "$0")" && pwd)"
plist="$3/Assets/Data/languages.plist"
langs=$(sed -n 's/.*<key>\([^<]*\)<\/key>.*/\1/p' "$plist" | grep -vx English)
[ -n "$langs" ] || { echo "FAIL: no languages in $plist"; exit 1; }
status=0
for lang in $langs; do
  bash "$here/run.sh" language "$dev" "$lang" "$@" || status=1
done
exit $status
