#!/usr/bin/env bash
# The data folder as a device may leave it: held by another game, private, with folders where
# files should be, read-only, full. The game refuses to share it, keeps it private, and in every
# other case plays whole orders (saving when it can).
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'kill "${first:-}" 2> /dev/null || true; umount "$work/full" 2> /dev/null || true; rm -rf "$work"' EXIT

play() {  # play DIR ORDERS [runner...]: whole orders, or say why not
  local dir=$1 orders=$2
  shift 2
  "$@" "$game" --headless --autoplay "$orders" --seed 3 --data-dir "$dir" > "$work/out.txt" 2> "$work/err.txt" \
    || { echo "no $orders orders in $dir:"; cat "$work/out.txt" "$work/err.txt"; exit 1; }
  grep -q "^autoplay: orders=$orders " "$work/out.txt" || { cat "$work/out.txt"; exit 1; }
}
stored() { sqlite3 "$1/prefs.sqlite3" "select value from prefs where key='$2'"; }

# One game per folder: the second start says so and exits 1.
"$game" --headless --seconds 86400 --data-dir "$work/shared" > /dev/null 2>&1 &
first=$!
for _ in $(seq 100); do
  [ -e "$work/shared/prefs.sqlite3" ] && ! flock -n "$work/shared/foodstall.lock" true && break
  sleep 0.1
done
set +e
"$game" --headless --seconds 1 --data-dir "$work/shared" > /dev/null 2> "$work/err.txt"
refused=$?
set -e
[ "$refused" -eq 1 ] && grep -q "another game is already running" "$work/err.txt" \
  || { echo "a second game on one folder was not refused ($refused)"; cat "$work/err.txt"; exit 1; }
kill "$first"
wait "$first" 2> /dev/null || true
first=

# Private to the user; folders in place of the data files cost a line each, not the game.
mkdir -p "$work/odd/data/remote-config.json" "$work/odd/data/analytics-settings.json"
play "$work/fresh/data" 1
[ "$(stat -c %a "$work/fresh" "$work/fresh/data")" = "$(printf '700\n700')" ] || { echo "folders not 0700"; exit 1; }
for file in prefs.sqlite3 analytics.jsonl foodstall.lock; do
  [ "$(stat -c %a "$work/fresh/data/$file")" = 600 ] || { echo "$file is not 0600"; exit 1; }
done
play "$work/odd/data" 1

# A read-only folder: the game reads what it holds and plays on from memory. Root writes
# anywhere, so it plays as nobody then.
play "$work/ro" 1
cash=$(stored "$work/ro" TotalCash)
chmod -R a+rX "$work" && chmod 555 "$work/ro" && chmod 444 "$work/ro"/*
as_player=()
if [ "$(id -u)" = 0 ]; then as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
play "$work/ro" 2 "${as_player[@]}"
grep -q "progress cannot be saved" "$work/err.txt" || { echo "no word that progress is not saved"; exit 1; }
[ "$(stored "$work/ro" TotalCash)" = "$cash" ] || { echo "the read-only store changed"; exit 1; }

# A full disk (where a small file system can be mounted): plays on from what the store holds,
# and the store comes out of it whole (the orders of the full run are the ones lost).
mkdir "$work/full"
if mount -t tmpfs -o size=512k tmpfs "$work/full" 2> /dev/null; then
  play "$work/full/data" 1
  dd if=/dev/zero of="$work/full/filler" bs=4k 2> /dev/null || true
  play "$work/full/data" 2
  rm "$work/full/filler"
  play "$work/full/data" 1
  [ "$(stored "$work/full/data" TotalOders)" = 2 ] || { echo "the store did not come out of a full disk whole"; exit 1; }
else
  echo "full disk: skipped (cannot mount a small file system here)"
fi
echo "data folder: ok"
