#!/usr/bin/env bash
# A fresh install started headless for 4 s: the store marks the first entry, the log shows the
# starting tutorial, and a screenshot is written. Under Xvfb the same in a real window, which
# opens at the screen's full height in 9:16, keeps its size, opens at it again, and without a
# sound device says so in one line.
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
  in_window() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" xvfb-run -a -s "-screen 0 800x1200x24" \
      "$game" --data-dir "$work/window" --screenshot "$work/window/shot.png" --log "$work/window/log.txt" "$@"
  }
  picture_size() {  # a PNG's width and height, big-endian after its signature and chunk head
    od -An -v -tu1 -j16 -N8 "$work/window/shot.png" |
      awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 " x " $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
  }
  SDL_AUDIODRIVER=dummy in_window --seconds 4
  check_run "$work/window"
  [ "$(picture_size)" = "675 x 1200" ] || { echo "the window opened at $(picture_size), not 675 x 1200"; exit 1; }
  [ "$(cat "$work/window/window.txt")" = "675 1200" ] || { echo "the window's size was not kept"; exit 1; }
  echo "405 720" > "$work/window/window.txt"
  # No sound device (ALSA without a card): one line, not the sound library's own.
  SDL_AUDIODRIVER=alsa in_window --seconds 1 2> "$work/window/err.txt"
  [ "$(picture_size)" = "405 x 720" ] || { echo "the window opened at $(picture_size), not as it was left"; exit 1; }
  if grep -q "ALSA lib" "$work/window/err.txt" || [ "$(grep -c "audio" "$work/window/err.txt")" -gt 1 ]; then
    echo "starting without a sound device said more than one line:"; cat "$work/window/err.txt"; exit 1
  fi
fi

# Bad arguments: usage and exit 2.
set +e
"$game" --seconds > /dev/null 2>&1
[ $? -eq 2 ] || { echo "bad arguments did not exit 2"; exit 1; }
# A script that cannot be read (here a folder) is a bad argument too, not an empty script.
"$game" --headless --script "$work" --data-dir "$work/scripted" > /dev/null 2>&1
[ $? -eq 2 ] || { echo "a folder as the script did not exit 2"; exit 1; }
echo "fresh start: ok"
