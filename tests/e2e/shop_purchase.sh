#!/usr/bin/env bash
# A child with 1000 cash at level 3 buys the onion (food 3): the cash, the food list and the
# analytics log show the purchase, after a restart the shop says the onion is the child's own,
# and the next orders may ask for it.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
d=$work/d
value() { sqlite3 "$d/prefs.sqlite3" "select value from prefs where key='$1'"; }
play() {  # play SCRIPT-TEXT [extra arguments]: runs the game on the store with that script
  local script=$work/script.txt
  printf '%s\n' "$1" > "$script"
  shift
  "$game" --headless --data-dir "$d" --script "$script" --log "$work/log.txt" "$@" > "$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; tail -n 20 "$work/log.txt"; exit 1; }
}

# A player past the introduction and the pointer tutorial; no ad comes over the shop.
mkdir -p "$d"
echo '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false},"secondNetwork":{"supported":false}}' > "$d/ads.json"
"$game" --headless --seconds 1 --data-dir "$d" > /dev/null
sqlite3 "$d/prefs.sqlite3" "insert or replace into prefs values('firstentry','int',0);
  insert or replace into prefs values('tutorialsetup','int',0);
  insert or replace into prefs values('Firsttime','text','no');
  insert or replace into prefs values('TotalCash','int',1000);
  insert or replace into prefs values('ProgreesLevel','int',3);"

play "wait-scene 2_Main Menu 15
wait 1
tap Open_ShopPopup
wait 1
tap ShopItem3
wait 1
tap btnBuy
wait 1
tap BuyBtn
wait 1"
[ "$(value TotalCash)" = 750 ] || { echo "TotalCash is $(value TotalCash), not 750"; exit 1; }
value foodlist | grep -q ',3\]}$' || { echo "foodlist $(value foodlist) does not end with 3"; exit 1; }
grep -q '"Buy_Food_Item_3"' "$d/analytics.jsonl" || { echo "no Buy_Food_Item_3 in the analytics log"; exit 1; }

# After a restart the information popup offers the owned button (a script fails on a control
# that is not shown).
play "wait-scene 2_Main Menu 15
wait 1
tap Open_ShopPopup
wait 1
tap ShopItem3
wait 1
tap btnOwn
wait 1"

# Every order draws three of the four foods the player has, so the first orders of a few
# different days ask for the onion at least once.
asked=0
for seed in 1 2 3 4; do
  cp -r "$d" "$work/day$seed"
  printf '%s\n' "wait-scene 2_Main Menu 15" "wait 1" "tap Open_Oder" "wait 1.5" "tap SwitchScene" "wait 1" > "$work/order.txt"
  "$game" --headless --data-dir "$work/day$seed" --seed "$seed" --script "$work/order.txt" > /dev/null 2>&1 ||
    { echo "order $seed could not be taken"; exit 1; }
  sqlite3 "$work/day$seed/prefs.sqlite3" "select value from prefs where key='ChoiceList'" | grep -q '[[,]3[],]' && asked=1
done
[ "$asked" = 1 ] || { echo "no order asked for food 3"; exit 1; }
echo "shop purchase: ok"
