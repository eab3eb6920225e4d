#!/usr/bin/env bash
# unread.sh ASSETS OUT
# After the legs of the tour: the entries of the asset table that no leg read, counted by folder
# and listed whole (also in OUT/unread.txt). It fails only when no leg left its record.
set -u
assets="$1"; out="$2"
records=$(ls "$out"/*.files 2>/dev/null | grep -v '\.probe\.files$')
[ -n "$records" ] || { echo "FAIL: no record of files read in $out"; exit 1; }
table=$(grep -v '^#' "$assets/manifest.tsv" | cut -f1 | sort -u)
read_any=$(cat $records | sort -u)
comm -23 <(echo "$table") <(echo "$read_any") > "$out/unread.txt"
echo "$(wc -l < "$out/unread.txt") of $(echo "$table" | wc -l) table entries read by no leg of the tour, by folder:"
# the folder of each entry, at most four deep
awk -F/ '{ k = $1; for (i = 2; i < NF && i <= 4; i++) k = k "/" $i; n[k]++ } END { for (k in n) printf "%6d  %s\n", n[k], k }' \
  "$out/unread.txt" | sort -k2
echo "unread entries:"
cat "$out/unread.txt"
