#!/usr/bin/env bash
# A fresh install started headless for 4 s: the store marks the first entry, the log shows the
# starting tutorial, and a screenshot is written. Under Xvfb the same in a real window.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_run() {
  local dir=$1
  [ "$(sqlite3 "$dir/prefs.sqlite3" "select kind || ':' || value from prefs where key='firstentry'")" = "int:1" ] \
    || { echo "firstentry is not int 1 in $dir"; exit 1; }
  grep -qx "scene: #0" "$dir/log.txt" || { echo "no start-up scene in the log"; exit 1; }
  grep -qx "scene: 7_Starting Tutorial" "$dir/log.txt" || { echo "no starting tutorial in the log"; cat "$dir/log.txt"; exit 1; }
  [ -s "$dir/shot.png" ] || { echo "no screenshot"; exit 1; }
}

"$game" --headless --seconds 4 --data-dir "$work/headless" --screenshot "$work/headless/shot.png" --log "$work/headless/log.txt"
check_run "$work/headless"

if command -v xvfb-run > /dev/null; then
  # The X and D-Bus client libraries keep a few blocks for the life of the process; under the
  # sanitizer build that is not the game's leak, so the window run leaves leak checking out.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1200x24" \
    "$game" --seconds 4 --data-dir "$work/window" --screenshot "$work/window/shot.png" --log "$work/window/log.txt"
  check_run "$work/window"
fi

# Bad arguments: usage and exit 2.
set +e
"$game" --seconds > /dev/null 2>&1
[ $? -eq 2 ] || { echo "bad arguments did not exit 2"; exit 1; }
# A script that cannot be read (here a folder) is a bad argument too, not an empty script.
"$game" --headless --script "$work" --data-dir "$work/scripted" > /dev/null 2>&1
[ $? -eq 2 ] || { echo "a folder as the script did not exit 2"; exit 1; }
echo "fresh start: ok"
