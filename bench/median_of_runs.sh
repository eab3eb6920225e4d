#!/usr/bin/env bash
# median_of_runs.sh N PROGRAM [ARGS...]
# Runs a benchmark N times and prints each of its lines once, every number in it the median of
# that number over the runs (lines are matched by their words). Exits with the first failing
# run's status.
set -euo pipefail
runs="$1"; shift
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for i in $(seq 1 "$runs"); do
  "$@" > "$out/run$i.txt" 2>&1 || { status=$?; cat "$out/run$i.txt"; exit "$status"; }
done
awk '
  function isnum(t) { return t ~ /^-?[0-9]+(\.[0-9]+)?$/ }
  {
    key = ""; n = 0
    for (i = 1; i <= NF; i++) key = key (isnum($i) ? "#" : $i) " "
    if (!(key in seen)) { seen[key] = 1; order[++lines] = key; text[key] = $0 }
    count[key]++
    for (i = 1; i <= NF; i++) if (isnum($i)) { n++; vals[key, n, count[key]] = $i }
    nums[key] = n
  }
  END {
    for (l = 1; l <= lines; l++) {
      key = order[l]; split(text[key], words, " "); m = 0; line = ""
      for (i = 1; i in words; i++) {
        w = words[i]
        if (isnum(w)) {
          m++; c = 0
          for (r = 1; r <= count[key]; r++) v[++c] = vals[key, m, r] + 0
          for (a = 1; a <= c; a++) for (b = a + 1; b <= c; b++) if (v[b] < v[a]) { t = v[a]; v[a] = v[b]; v[b] = t }
          med = c % 2 ? v[(c + 1) / 2] : (v[c / 2] + v[c / 2 + 1]) / 2
          w = (w ~ /\./) ? sprintf("%.*f", length(w) - index(w, "."), med) : sprintf("%d", med)
        }
        line = line (i > 1 ? " " : "") w
      }
      print line
    }
  }' "$out"/run*.txt
