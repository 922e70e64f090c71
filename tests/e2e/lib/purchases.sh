# Sourced by the e2e scripts whose player may shop between orders (the autoplay player does).
# spent ANALYTICS_LOG: the cash the purchases in that log cost, at the prices of the game's food
# and outfit tables.

# "ITEM PRICE" a line: Food_Item_<id> for each food sold for cash, DressUp_Item_<n> for the
# n-th outfit sold for cash, as their purchase events name them.
prices() {
  local tables
  tables=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../src/unlocks" && pwd)
  awk '/kFoods\[\] = \{/ {on = 1; next}
       on && /^};/ {on = 0}
       on && /^ *\{\.art/ {food++}
       on && match($0, /\.price = [0-9]+/) {print "Food_Item_" food - 1, substr($0, RSTART + 9, RLENGTH - 9)}' \
    "$tables/food_table.h"
  awk '/kOutfits\[\] = \{/ {on = 1; next}
       on && /^};/ {on = 0}
       on && match($0, /\.price = [0-9]+/) {print "DressUp_Item_" sold++, substr($0, RSTART + 9, RLENGTH - 9)}' \
    "$tables/outfit_table.h"
}

spent() {
  local -A price=()
  local item amount total=0
  while read -r item amount; do price[$item]=$amount; done < <(prices)
  for item in $(grep -o '"name":"Buy_[A-Za-z_]*[0-9]*"' "$1" | cut -d'"' -f4 | cut -c5-); do
    [ -n "${price[$item]:-}" ] || { echo "no price for the purchase $item in the game's tables" >&2; return 1; }
    total=$((total + price[$item]))
  done
  echo "$total"
}
