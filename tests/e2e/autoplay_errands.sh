#!/usr/bin/env bash
# Between orders the autoplay player now and then goes to the shop and to the wardrobe, through
# the same popups as a child. Over a few seeded runs it buys foods and looks; each one bought is
# kept (the food in "foodlist", the look's price lock open), what it wears is a look it may wear,
# and its summary says what the store holds. On a fresh install the tutorial buys the one food
# for sale below level 3, so foods are bought on errands by a fourth player, past the tutorial at
# level 3 with cash.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/menu_player.sh"
past_the_tutorial '{}' TotalCash int 1000 ProgreesLevel int 3
price_keys=(DressPrice2 HairPrice2 HatPrice2 TablePrice2)
foods_bought=0
looks_bought=0
for seed in 1 2 3 4; do
  d=$work/seed$seed
  [ "$seed" != 4 ] || mv "$work/d" "$d"
  out=$("$game" --headless --autoplay 4 --data-dir "$d" --seed "$seed" --log "$d.log" | tail -n 1)
  value() { sqlite3 "$d/prefs.sqlite3" "select value from prefs where key='$1'"; }
  bought() { grep -o "\"name\":\"Buy_$1_[0-9]*\"" "$d/analytics.jsonl" | grep -o '[0-9]*' || true; }
  for food in $(bought Food_Item); do
    value foodlist | grep -q "[[,]$food[],]" || { echo "seed $seed: food $food was bought but is not in $(value foodlist)"; exit 1; }
  done
  # Those bought after the tutorial's end (or in a run without it) were bought on errands.
  errands=$(awk '/"level":"7_Starting Tutorial"/ && /"completed"/ {n = 0} /"name":"Buy_Food_Item_/ {n++} END {print n + 0}' \
    "$d/analytics.jsonl")
  foods_bought=$((foods_bought + errands))
  for tab in $(bought DressUp_Item); do
    [ "$(value "${price_keys[$tab]}")" = 0 ] || { echo "seed $seed: look 2 of tab $tab was bought but is still locked"; exit 1; }
    looks_bought=$((looks_bought + 1))
  done
  # The second look of a tab is worn only once bought, the third once its ad was watched, the
  # fourth once its calendar day was claimed.
  for tab in 0 1 2 3; do
    worn=$(value "Item$((tab + 1))")
    case $worn in
      1) ;;
      2) [ "$(value "${price_keys[$tab]}")" = 0 ] ;;
      3) [ "$(value "Cloth$tab")" = UnLock ] ;;
      4) [ "$(value "Day$((tab + 6))_collected")" = 1 ] ;;
      *) false ;;
    esac || { echo "seed $seed: tab $tab wears look $worn, which the player may not wear"; exit 1; }
  done
  foods=$(value foodlist | grep -o '[0-9][0-9]*' | wc -l)
  looks="$(value Item1),$(value Item2),$(value Item3),$(value Item4)"
  echo "$out" | grep -q " foods=$foods looks=$looks " || { echo "seed $seed: summary '$out' does not match the store"; exit 1; }
done
[ "$foods_bought" -ge 1 ] && [ "$looks_bought" -ge 1 ] ||
  { echo "in three runs the player bought $foods_bought foods and $looks_bought looks"; exit 1; }
echo "autoplay errands: ok"
