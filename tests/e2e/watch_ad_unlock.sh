#!/usr/bin/env bash
# Unlocks for a video against the local ad network: the eggplant (food 9, the second food an ad
# unlocks) watched to the end joins "foodlist" and is the child's own after a restart; a video
# closed early unlocks nothing and leaves the offer open; wardrobe option 3 of the dress tab
# loses its lock, can be worn, and stays open after a restart.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
d=$work/d
value() { sqlite3 "$d/prefs.sqlite3" "select value from prefs where key='$1'"; }
play() {  # play SCRIPT-TEXT: runs the game on the store with that script
  local script=$work/script.txt
  printf '%s\n' "$1" > "$script"
  "$game" --headless --data-dir "$d" --script "$script" --log "$work/log.txt" > "$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; tail -n 20 "$work/log.txt"; exit 1; }
}

# A player past the introduction and the pointer tutorial; only rewarded ads fill, with a short
# countdown and the close button after half a second.
mkdir -p "$d"
echo '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false},
       "secondNetwork":{"supported":false},"rewardedSeconds":1,"closeDelaySeconds":0.5}' > "$d/ads.json"
"$game" --headless --seconds 1 --data-dir "$d" > /dev/null 2>&1
sqlite3 "$d/prefs.sqlite3" "insert or replace into prefs values('firstentry','int',0);
  insert or replace into prefs values('tutorialsetup','int',0);
  insert or replace into prefs values('Firsttime','text','no');"

play "wait-scene 2_Main Menu 15
wait 1
tap Open_ShopPopup
wait 1
tap ShopItem9
wait 1
tap btnWatchAd
wait 1
tap WatchAd
wait 1.5
tap CloseAd
wait 1
tap ShopItem5
wait 1
tap btnWatchAd
wait 1
tap WatchAd
wait 0.8
tap CloseAd
wait 1
tap CloseWatchPopup
wait 1"
[ "$(value FoodAd1)" = UnLock ] || { echo "FoodAd1 is $(value FoodAd1)"; exit 1; }
[ "$(value FoodAd0)" = Lock ] || { echo "a video closed early unlocked food 5: FoodAd0 is $(value FoodAd0)"; exit 1; }
[ "$(value foodlist)" = '{"list":[0,1,2,9]}' ] || { echo "foodlist is $(value foodlist)"; exit 1; }
grep -q '"FoodItem"' "$d/analytics.jsonl" || { echo "no FoodItem event in the analytics log"; exit 1; }
[ "$(grep -c '"adType":"reward","placement":"2_Main Menu_FoodItem"' "$d/analytics.jsonl")" = 2 ] ||
  { echo "not two rewarded ads for the foods in the analytics log"; exit 1; }

# After a restart the information popup offers the owned button (a script fails on a control
# that is not shown), and the dress tab's third option is unlocked and worn.
play "wait-scene 2_Main Menu 15
wait 1
tap Open_ShopPopup
wait 1
tap ShopItem9
wait 1
tap btnOwn
wait 1
tap Close_Shop
wait 1
tap Open_DressPopup
wait 1
tap ChoicDress3
wait 1
tap WatchAd
wait 1.5
tap CloseAd
wait 1
tap ChoicDress3
wait 1"
[ "$(value foodlist)" = '{"list":[0,1,2,9]}' ] || { echo "after the restart foodlist is $(value foodlist)"; exit 1; }
[ "$(value Cloth0)" = UnLock ] || { echo "Cloth0 is $(value Cloth0)"; exit 1; }
[ "$(value Cloth1)" = Lock ] || { echo "Cloth1 is $(value Cloth1)"; exit 1; }
[ "$(value Item1)" = 3 ] || { echo "the unlocked dress was not worn: Item1 is $(value Item1)"; exit 1; }

# The lock stays off after another restart: the option is worn by a tap, with no offer between.
play "wait-scene 2_Main Menu 15
wait 1
tap Open_DressPopup
wait 1
tap ChoicDress1
wait 1
tap ChoicDress3
wait 1"
[ "$(value Item1)" = 3 ] || { echo "after the restart the dress option is locked again: Item1 is $(value Item1)"; exit 1; }
echo "watch-ad unlock: ok"
