#!/usr/bin/env bash
# Unlocks for a video against the local ad network: the eggplant (food 9, the second food an ad
# unlocks) watched to the end joins "foodlist", orders ask for it, and it is the child's own
# after a restart; a video closed early unlocks nothing and leaves the offer open; wardrobe
# option 3 of the dress tab loses its lock, can be worn, and stays open after a restart; the
# autoplay player unlocks something now and then, alike for one seed; with no rewarded video
# anywhere the Watch button answers with the "no video" popup each time, and the rewarded ad is
# asked for again with growing waits.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/lib/menu_player.sh"

# Only rewarded ads fill, with a countdown of 1 s and the close button after half a second.
past_the_tutorial '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false},
  "secondNetwork":{"supported":false},"rewardedSeconds":1,"closeDelaySeconds":0.5}'

play "$menu_shown
$(tapping Open_ShopPopup ShopItem9 btnWatchAd WatchAd)
wait 0.5
$(tapping CloseAd ShopItem5 btnWatchAd)
tap WatchAd
wait 0.7
$(tapping CloseAd CloseWatchPopup)"
[ "$(value FoodAd1)" = UnLock ] || { echo "FoodAd1 is $(value FoodAd1)"; exit 1; }
[ "$(value FoodAd0)" = Lock ] || { echo "a video closed early unlocked food 5: FoodAd0 is $(value FoodAd0)"; exit 1; }
[ "$(value foodlist)" = '{"list":[0,1,2,9]}' ] || { echo "foodlist is $(value foodlist)"; exit 1; }
grep -q '"FoodItem"' "$d/analytics.jsonl" || { echo "no FoodItem event in the analytics log"; exit 1; }
[ "$(grep -c '"adType":"reward","placement":"2_Main Menu_FoodItem"' "$d/analytics.jsonl")" = 2 ] ||
  { echo "not two rewarded ads for the foods in the analytics log"; exit 1; }
some_order_asks_for 9 || { echo "no order asked for the eggplant"; exit 1; }

# After a restart the information popup offers the owned button (a script fails on a control
# that is not shown); then the dress tab's third option is unlocked and worn.
play "$menu_shown
$(tapping Open_ShopPopup ShopItem9 btnOwn Close_Shop Open_DressPopup ChoicDress3 WatchAd)
wait 0.5
$(tapping CloseAd ChoicDress3)"
[ "$(value foodlist)" = '{"list":[0,1,2,9]}' ] || { echo "after the restart foodlist is $(value foodlist)"; exit 1; }
[ "$(value Cloth0)" = UnLock ] || { echo "Cloth0 is $(value Cloth0)"; exit 1; }
[ "$(value Cloth1)" = Lock ] || { echo "Cloth1 is $(value Cloth1)"; exit 1; }
[ "$(value Item1)" = 3 ] || { echo "the unlocked dress was not worn: Item1 is $(value Item1)"; exit 1; }

# The lock stays off after another restart: the option is worn by a tap, with no offer between.
play "$menu_shown
$(tapping Open_DressPopup ChoicDress1 ChoicDress3)"
[ "$(value Item1)" = 3 ] || { echo "after the restart the dress option is locked again: Item1 is $(value Item1)"; exit 1; }
# The autoplay player unlocks something with a video now and then, the same way for the same seed.
unlocked() {  # unlocked DIR: the watch-ad keys that say "UnLock", and foodlist
  sqlite3 "$1/prefs.sqlite3" "select key from prefs where value='UnLock' order by key; select value from prefs where key='foodlist'" |
    paste -sd' '
}
any=0
for seed in 1 2 3 4; do
  "$game" --headless --autoplay 2 --seed "$seed" --data-dir "$work/auto$seed" > "$work/auto$seed.txt" 2>&1 ||
    { echo "autoplay with seed $seed failed"; tail -n 3 "$work/auto$seed.txt"; exit 1; }
  unlocked "$work/auto$seed" | grep -q '^[A-Z]' && any=1
done
[ "$any" = 1 ] || { echo "in four seeds the autoplay player unlocked nothing with a video"; exit 1; }
"$game" --headless --autoplay 2 --seed 1 --data-dir "$work/again" > /dev/null 2>&1
[ "$(unlocked "$work/again")" = "$(unlocked "$work/auto1")" ] ||
  { echo "seed 1 unlocked differently: $(unlocked "$work/again") / $(unlocked "$work/auto1")"; exit 1; }

# No rewarded fill on the primary network and none on the second, whose show then fails: each
# Watch tap shows the error popup (a script fails on a control that is not shown) in place of
# the offer, and the primary network is asked for a rewarded ad again while the child waits.
rm -rf "$d"
past_the_tutorial '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false,"rewarded":false},
  "secondNetwork":{"rewarded":false}}'
play "$menu_shown
$(tapping Open_ShopPopup ShopItem5 btnWatchAd)
tap WatchAd
wait 0.3
tap errorpopup
wait 2
tap btnWatchAd
wait 1
tap WatchAd
wait 0.3
tap errorpopup
wait 10"
[ "$(value FoodAd0)" = Lock ] || { echo "no video, yet FoodAd0 is $(value FoodAd0)"; exit 1; }
[ "$(grep -c "local ads: loading rewarded " "$work/log.txt")" -ge 3 ] ||
  { echo "the rewarded ad was not asked for again: $(grep -c "local ads: loading rewarded " "$work/log.txt") loads"; exit 1; }
echo "watch-ad unlock: ok"
