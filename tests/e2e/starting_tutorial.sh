#!/usr/bin/env bash
# A fresh install plays the introduction by script: four Next taps give 500 cash, the main menu
# follows, and the analytics log has the introduction's start.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The four Next taps, then a moment on the menu.
{ cat "$(dirname "$0")/lib/introduction.txt"; echo "wait 2"; } > "$work/intro.txt"
"$game" --headless --data-dir "$work/d" --script "$work/intro.txt" --screenshot "$work/menu.png" --log "$work/log.txt"
[ "$(sqlite3 "$work/d/prefs.sqlite3" "select kind || ':' || value from prefs where key='TotalCash'")" = "int:500" ] \
  || { echo "TotalCash is not 500"; exit 1; }
grep -q '"kind":"progression","status":"started","group":"Scene","level":"7_Starting Tutorial"' "$work/d/analytics.jsonl" \
  || { echo "no started event for the starting tutorial"; exit 1; }
[ -s "$work/menu.png" ] || { echo "no screenshot"; exit 1; }
echo "starting tutorial: ok"
