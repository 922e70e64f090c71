#!/usr/bin/env bash
# Every scene and the main menu's popups, played by script from a fresh install and held to the
# reference pictures in tests/e2e/reference (compared loosely by screen_compare).
#   UPDATE_REFERENCE=1 tests/e2e/reference_screens.sh build/release/foodstall
# writes the new pictures there instead; look at each one before committing it.
set -euo pipefail
game=$1
compare=$(dirname "$game")/screen_compare
here=$(cd "$(dirname "$0")" && pwd)
reference=$here/reference
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=$work/shots
mkdir -p "$shots"

# One script for the whole walk: each screenshot line names its reference picture.
sed "s#@SHOTS@#$shots#g" > "$work/walk.txt" <<'SCRIPT'
wait 1
screenshot @SHOTS@/startup.png
wait-scene 7_Starting Tutorial 10
wait 3
screenshot @SHOTS@/starting_tutorial.png
tap NextBtn
wait 3
tap NextBtn
wait 3
tap NextBtn
wait 3
tap NextBtn
wait-scene 2_Main Menu 10
wait 3
screenshot @SHOTS@/main_menu.png
tap Open_Setting
wait 1.5
screenshot @SHOTS@/menu_settings.png
tap Close_Setting
wait 1.5
tap Open_CustmerReviePopup
wait 1.5
screenshot @SHOTS@/menu_reviews.png
tap Close_CustumerRevie
wait 1.5
tap Open_ShopPopup
wait 1.5
screenshot @SHOTS@/menu_shop.png
tap ShopItem0
wait 1.5
screenshot @SHOTS@/menu_item_owned.png
tap Close_ItemInfo
wait 1
tap ShopItem3
wait 1.5
screenshot @SHOTS@/menu_item_locked.png
tap Close_ItemInfo
wait 1
tap ShopItem5
wait 1.5
screenshot @SHOTS@/menu_item_watch_ad.png
tap Close_ItemInfo
wait 1
tap ShopItem8
wait 1.5
screenshot @SHOTS@/menu_item_buy.png
tap btnBuy
wait 1.5
screenshot @SHOTS@/menu_buy.png
tap CloseBuyPopup
wait 1
tap Close_ItemInfo
wait 1
tap Close_Shop
wait 1.5
tap Open_DressPopup
wait 1.5
screenshot @SHOTS@/menu_dress_up_1.png
tap OpenTab2
wait 1.5
screenshot @SHOTS@/menu_dress_up_2.png
tap OpenTab3
wait 1.5
screenshot @SHOTS@/menu_dress_up_3.png
tap OpenTab4
wait 1.5
screenshot @SHOTS@/menu_dress_up_4.png
tap Close_Dress
wait 1.5
tap Open_Oder
wait 1.5
screenshot @SHOTS@/menu_order.png
tap SwitchScene
wait 2
screenshot @SHOTS@/menu_gathering.png
tap GenerateFood1
wait 1.6
tap DeleteFood1
wait 1.5
tap Close_Requirement
wait 1
tap GenerateFood1
wait 0.5
tap GenerateFood2
wait 0.5
tap GenerateFood3
wait 1.5
tap tickBtn
wait-scene 3_Wash Scene 15
wait 1
tap Tap
wait 3
screenshot @SHOTS@/washing.png
drag-circle RotatorObject 120 8 6
release
wait-scene 4_Cook 20
wait 1.5
tap Btn
wait 1
screenshot @SHOTS@/cooking_hold_hint.png
press Glass Bottle Oil
wait 2.5
release
wait 1
tap Spiece Bottle
wait 0.8
tap Spiece Bottle
wait 0.8
screenshot @SHOTS@/cooking.png
tap TickBtn
wait 2
tap Food 0
wait 0.4
tap Food 1
wait 0.4
tap Food 2
wait 7
tap Btn_Delever
wait-scene 5_Delivery Scene 10
wait 2
screenshot @SHOTS@/delivery.png
wait-scene 6_Eating Scene 15
wait 4
screenshot @SHOTS@/eating.png
SCRIPT

# The pictures are of the game itself: no banner, ad card or app-open ad over them.
mkdir -p "$work/d"
echo '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false},"secondNetwork":{"supported":false}}' > "$work/d/ads.json"
"$game" --headless --seed 7 --data-dir "$work/d" --script "$work/walk.txt" --log "$work/log.txt" > "$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; tail -n 20 "$work/log.txt"; echo "the walk through the scenes failed"; exit 1; }

# The calendar on the test clock (a real clock would change the countdown): the present of
# day 1 that opens by itself after the tutorial, the countdown once it is claimed, the next
# day with day 1 collected, day 2 to claim and the rest to come, and the finished calendar.
calendar() {  # calendar CLOCK SCRIPT-LINES...
  local clock=$1
  shift
  printf '%s\n' "wait-scene 2_Main Menu 15" "$@" | sed "s#@SHOTS@#$shots#g" > "$work/calendar.txt"
  FOODSTALL_CLOCK=$clock LANG=en_US.UTF-8 "$game" --headless --seed 7 --data-dir "$work/d" --script "$work/calendar.txt" \
    --log "$work/log.txt" > "$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; tail -n 20 "$work/log.txt"; echo "the walk through the calendar failed"; exit 1; }
}
calendar 2027-01-05T09:00:00 "wait 2" "screenshot @SHOTS@/calendar_claimable.png" "tap Day1" "wait 2.5" \
  "screenshot @SHOTS@/calendar_countdown.png"
calendar 2027-01-06T10:00:00 "wait 2" "tap open" "wait 1.5" "screenshot @SHOTS@/calendar_next_day.png"
# Every present claimed: the finished calendar.
days=$(for day in 1 2 3 4 5 6 7 8 9; do printf "'Day%s_unlock','Day%s_collected'," "$day" "$day"; done)
sqlite3 "$work/d/prefs.sqlite3" "update prefs set value=1 where key in (${days%,}); update prefs set value=9 where key='Days'; update prefs set value=0 where key='Inprogress';"
calendar 2027-01-20T10:00:00 "wait 2" "tap open" "wait 1.5" "screenshot @SHOTS@/calendar_complete.png"

if [ "${UPDATE_REFERENCE:-0}" = 1 ]; then
  mkdir -p "$reference"
  for shot in "$shots"/*.png; do "$compare" --shrink "$shot" "$reference/$(basename "$shot")"; done
  echo "reference pictures written to $reference"
  exit 0
fi

failed=0
for kept in "$reference"/*.png; do
  name=$(basename "$kept")
  [ -f "$shots/$name" ] || { echo "$name: no screenshot was taken"; failed=1; continue; }
  "$compare" "$kept" "$shots/$name" || failed=1
done
[ "$failed" = 0 ] || { echo "some screens look different from their reference (see above)"; exit 1; }
echo "reference screens: ok"
