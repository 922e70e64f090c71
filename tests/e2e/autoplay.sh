#!/usr/bin/env bash
# Three orders played from a fresh install through every scene: the store and the analytics
# log hold what three served orders leave behind.
set -euo pipefail
source "$(dirname "$0")/lib/purchases.sh"
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$("$game" --headless --autoplay 3 --data-dir "$work/d" --seed 7 --log "$work/log.txt")
echo "$out"
value() { sqlite3 "$work/d/prefs.sqlite3" "select value from prefs where key='$1'"; }
[ "$(value TotalOders)" = 3 ] || { echo "TotalOders is $(value TotalOders)"; exit 1; }
[ "$(value ProgreesLevel)" = 2 ] || { echo "ProgreesLevel is $(value ProgreesLevel)"; exit 1; }
[ "$(value firstentry)" = 0 ] || { echo "firstentry is $(value firstentry)"; exit 1; }
reviews=$(value listofreview | grep -o '"stars"' | wc -l)
[ "$reviews" = 3 ] || { echo "$reviews reviews"; exit 1; }
cash=$(value TotalCash)
spent=$(spent "$work/d/analytics.jsonl")  # between orders
[ $((cash + spent)) -ge 800 ] || { echo "TotalCash $cash and $spent spent are less than 500 and three payments"; exit 1; }
# The player may have bought a food or unlocked one with a video on the way.
foods=$(value foodlist | grep -o '[0-9][0-9]*' | wc -l)
[ "$foods" -ge 3 ] || { echo "foodlist $(value foodlist) lost the first foods"; exit 1; }
looks="$(value Item1),$(value Item2),$(value Item3),$(value Item4)"
echo "$out" | tail -n 1 | grep -qx "autoplay: orders=3 cash=$cash level=2 reviews=3 foods=$foods looks=$looks guided=9 presents=1" ||
  { echo "summary does not match the store"; exit 1; }

# Each order's events in the order the game sends them.
expected="Ingredients:started Ingredients:completed 3_Wash Scene:started 3_Wash Scene:completed 4_Cook:started 4_Cook:completed 5_Delivery Scene:started 5_Delivery Scene:completed 6_Eating Scene:started 6_Eating Scene:completed TotalOrders"
actual=$(grep -o -E '"level":"[^"]*"|"status":"(started|completed)"|"name":"TotalOrders"' "$work/d/analytics.jsonl" |
  awk -F'"' '/"status"/ {status=$4; next} /"level"/ {if ($4 != "7_Starting Tutorial") printf "%s:%s\n", $4, status; next} {print "TotalOrders"}' |
  paste -sd' ')
want="$expected $expected $expected"
[ "$actual" = "$want" ] || { echo "events out of order:"; echo " got:  $actual"; echo " want: $want"; exit 1; }

echo "autoplay: ok"
