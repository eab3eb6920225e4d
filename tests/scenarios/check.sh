#!/usr/bin/env bash
# check.sh STATUS TEXT COMMAND...
# Runs COMMAND; passes when it exits with STATUS and its output contains TEXT (empty: anything).
set -u
want="$1"; text="$2"; shift 2
out="$("$@" 2>&1)"; got=$?
printf '%s\n' "$out"
if [ "$got" -ne "$want" ]; then echo "check: exit status $got, expected $want"; exit 1; fi
if [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then echo "check: output lacks: $text"; exit 1; fi
exit 0
