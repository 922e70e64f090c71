#!/usr/bin/env bash
# The same script played headless (fixed steps, as fast as the machine goes) and in a real
# window (the window loop paced in real time, drawing only frames that changed): both runs end
# with the same store and send the same analytics events. The window is an X window under
# Xvfb when there is one, else SDL's dummy video driver.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The introduction, then the first order taken and its ingredients gathered.
{ cat "$(dirname "$0")/lib/introduction.txt" "$(dirname "$0")/lib/take_order.txt"; echo "wait 2"; } > "$work/script.txt"

export SDL_AUDIODRIVER=dummy FOODSTALL_CLOCK=2027-01-05T09:00:00
play() {
  "$@" --script "$work/script.txt" --seed 7 --data-dir "$work/$mode" --log "$work/$mode.log" ||
    { echo "the $mode run failed:"; tail -n 5 "$work/$mode.log"; exit 1; }
}
mode=headless play "$game" --headless
# The X client libraries keep a few blocks for the life of the process (not the game's leak).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if command -v xvfb-run > /dev/null; then
  mode=window play xvfb-run -a -s "-screen 0 800x1200x24" "$game"
else
  mode=window SDL_VIDEODRIVER=dummy play "$game"
fi

store() { sqlite3 "$work/$1/prefs.sqlite3" "select key || '=' || kind || ':' || value from prefs order by key"; }
events() { sed -E 's/"seq":[0-9]+,"t":[0-9.]+,//' "$work/$1/analytics.jsonl"; }
[ -n "$(store headless)" ] && [ -s "$work/headless/analytics.jsonl" ] || { echo "the headless run left nothing"; exit 1; }
diff <(store headless) <(store window) || { echo "the window run's store differs"; exit 1; }
diff <(events headless) <(events window) || { echo "the window run's analytics events differ"; exit 1; }
echo "paced window: ok"
