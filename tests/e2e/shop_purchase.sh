#!/usr/bin/env bash
# A child with 1000 cash at level 3 buys the onion (food 3): the cash, the food list and the
# analytics log show the purchase, after a restart the shop says the onion is the child's own,
# and the next orders may ask for it.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/lib/menu_player.sh"

# A player with cash at level 3; no ad comes over the shop.
past_the_tutorial '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false},"secondNetwork":{"supported":false}}' \
  TotalCash int 1000 ProgreesLevel int 3

play "$menu_shown
$(tapping Open_ShopPopup ShopItem3 btnBuy BuyBtn)"
[ "$(value TotalCash)" = 750 ] || { echo "TotalCash is $(value TotalCash), not 750"; exit 1; }
value foodlist | grep -q ',3\]}$' || { echo "foodlist $(value foodlist) does not end with 3"; exit 1; }
grep -q '"Buy_Food_Item_3"' "$d/analytics.jsonl" || { echo "no Buy_Food_Item_3 in the analytics log"; exit 1; }

# After a restart the information popup offers the owned button (a script fails on a control
# that is not shown).
play "$menu_shown
$(tapping Open_ShopPopup ShopItem3 btnOwn)"

# Every order draws three of the four foods the player has, so the first orders of a few
# different days ask for the onion at least once.
some_order_asks_for 3 || { echo "no order asked for food 3"; exit 1; }
echo "shop purchase: ok"
