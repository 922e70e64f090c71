#!/usr/bin/env bash
# On a fresh install the autoplay player follows the pointer tutorial by tapping what its hand
# points at: the shop, the one food the starting cash buys, its buy and confirm buttons, the
# shop's close button, then the order and the tray, until the tutorial ends; then it serves its
# orders. The same seed plays the same game. After a restart past the shop's steps it follows
# the hand from the order on.
set -euo pipefail
source "$(dirname "$0")/lib/purchases.sh"
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
autoplay() {  # autoplay NAME ORDERS: plays from the store $work/NAME, into $work/NAME.out and .log
  "$game" --headless --autoplay "$2" --seed 5 --data-dir "$work/$1" --log "$work/$1.log" > "$work/$1.out" 2> /dev/null ||
    { echo "$1: the autoplay run failed"; cat "$work/$1.out"; tail -n 5 "$work/$1.log"; exit 1; }
}
value() { sqlite3 "$work/$1/prefs.sqlite3" "select value from prefs where key='$2'"; }
events() { grep -o -E '"name":"Buy_[A-Za-z_]*[0-9]*"|"status":"completed","group":"Scene","level":"7_Starting Tutorial"|"level":"Ingredients"' "$1"; }

autoplay fresh 2
out=$(tail -n 1 "$work/fresh.out")
echo "$out"
echo "$out" | grep -q "^autoplay: orders=2 .* guided=9 " || { echo "the nine tutorial steps were not followed: $out"; exit 1; }
[ "$(value fresh TotalOders)" = 2 ] || { echo "TotalOders is $(value fresh TotalOders)"; exit 1; }
! grep -q "playing on without the tutorial" "$work/fresh.log" || { echo "the player gave up on the tutorial:"; grep "without the tutorial" "$work/fresh.log"; exit 1; }
# The game's own log names each step as it is reported, in the tutorial's order, once.
steps=$(grep -o '^index firs [0-9]*' "$work/fresh.log" | cut -d' ' -f3 | paste -sd' ')
[ "$steps" = "1 2 3 4 5 6 7 8 9" ] || { echo "tutorial steps reported: $steps"; exit 1; }
# The shop's part: food 8 bought before the first order, then the order taken and the tutorial
# completed in the gathering popup.
first=$(events "$work/fresh/analytics.jsonl" | head -n 3 | paste -sd' ')
want='"name":"Buy_Food_Item_8" "level":"Ingredients" "status":"completed","group":"Scene","level":"7_Starting Tutorial"'
[ "$first" = "$want" ] || { echo "the tutorial's events:"; echo " got:  $first"; echo " want: $want"; exit 1; }
value fresh foodlist | grep -q '[[,]8[],]' || { echo "foodlist $(value fresh foodlist) has no food 8"; exit 1; }
[ "$(value fresh FoodPrice8),$(value fresh FoodLevel8)" = 0,0 ] || { echo "food 8 is still locked in the shop"; exit 1; }
[ "$(value fresh tutorialsetup),$(value fresh firstentry)" = 0,0 ] || { echo "the tutorial did not end"; exit 1; }
# The starting 500 less the 350 of food 8, two payments of at least 100 and whatever else was bought.
cash=$(value fresh TotalCash)
spent=$(spent "$work/fresh/analytics.jsonl")
[ $((cash + spent)) -ge 700 ] || { echo "TotalCash $cash and $spent spent are less than 500 and two payments"; exit 1; }

# The same seed again: the same summary, analytics and store (but the calendar's wall-clock times).
autoplay again 2
[ "$(tail -n 1 "$work/again.out")" = "$out" ] || { echo "another summary: $(tail -n 1 "$work/again.out")"; exit 1; }
cmp -s "$work/fresh/analytics.jsonl" "$work/again/analytics.jsonl" || { echo "other analytics events"; exit 1; }
rows() { sqlite3 "$work/$1/prefs.sqlite3" "select key, kind, value from prefs where key not in ('starttime','endtime') order by key"; }
diff <(rows fresh) <(rows again) || { echo "another store"; exit 1; }

# A child bought food 8 in the tutorial and left before its end: the introduction comes again
# without its cash, and the hand picks the tutorial up at the order, past the shop's steps.
mkdir -p "$work/left"
{ cat "$(dirname "$0")/lib/introduction.txt"; printf 'wait 1\ntap %s\nwait 1\n' Open_ShopPopup ShopItem8 btnBuy BuyBtn; } > "$work/left.txt"
"$game" --headless --data-dir "$work/left" --script "$work/left.txt" --log "$work/left-script.log" > /dev/null 2>&1 ||
  { echo "the scripted purchase failed"; tail -n 5 "$work/left-script.log"; exit 1; }
[ "$(value left tutorialsetup)" = 1 ] || { echo "the tutorial is not running after the purchase"; exit 1; }
autoplay left 1
! grep -q "playing on without the tutorial" "$work/left.log" || { echo "the player found no hand after the restart"; exit 1; }
steps=$(grep -o '^index firs [0-9]*' "$work/left.log" | cut -d' ' -f3 | paste -sd' ')
[ "$steps" = "6 7 8 9" ] || { echo "tutorial steps reported after the restart: $steps"; exit 1; }
tail -n 1 "$work/left.out" | grep -q "^autoplay: orders=1 .* guided=4 " || { echo "after the restart: $(tail -n 1 "$work/left.out")"; exit 1; }
[ "$(value left tutorialsetup),$(value left firstentry)" = 0,0 ] || { echo "the tutorial did not end"; exit 1; }
[ "$(grep -c '"Buy_Food_Item_8"' "$work/left/analytics.jsonl")" = 1 ] || { echo "food 8 was bought twice"; exit 1; }
echo "autoplay tutorial: ok"
