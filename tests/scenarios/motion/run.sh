#!/usr/bin/env bash
# run.sh LOG COUNT TEXT COMMAND...
# Runs COMMAND (a headless script run writing its act log to LOG); passes when it exits with 0 and
# exactly COUNT lines of LOG contain TEXT (COUNT "-" skips that check).
set -u
log="$1"; count="$2"; text="$3"; shift 3
"$@"; status=$?
if [ "$status" -ne 0 ]; then echo "run: exit status $status"; exit 1; fi
if [ "$count" != "-" ]; then
  got="$(grep -cF -- "$text" "$log")"
  if [ "$got" -ne "$count" ]; then echo "run: $got log lines contain \"$text\", expected $count"; exit 1; fi
fi
exit 0
