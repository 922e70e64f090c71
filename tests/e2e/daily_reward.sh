#!/usr/bin/env bash
# The ten-day calendar on the test clock: a fresh install plays the tutorial and claims day 1,
# comes back a day later for day 2 (food 4, announced and owned in the shop), and after nine days
# has every day-gated dress-up item (option 4 of each wardrobe tab, locked before its day); a
# damaged stored period or "Inprogress" is mended with one line, and the finished calendar says so.
set -euo pipefail
source "$(dirname "$0")/lib/purchases.sh"
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
value() { sqlite3 "$work/d/prefs.sqlite3" "select value from prefs where key='$1'"; }
clock() { echo "2027-01-$(printf %02d $((4 + $1)))T$(printf %02d $((8 + $1))):${2:-00}:00"; }
play() {  # play DAY: one order on calendar day DAY (2027-01-05 is day 1), an hour later each day
  local day=$1
  FOODSTALL_CLOCK=$(clock "$day") LANG=en_US.UTF-8 \
    "$game" --headless --autoplay 1 --data-dir "$work/d" --seed "$day" --log "$work/log$day.txt" > "$work/out$day.txt" 2> "$work/err$day.txt" \
    || { echo "day $day: the game did not play"; cat "$work/out$day.txt"; tail -5 "$work/log$day.txt"; exit 1; }
}
visit() {  # visit DAY SCRIPT-LINES...: the menu on day DAY, half an hour after that day's order
  local day=$1
  shift
  printf '%s\n' "wait-scene 2_Main Menu 15" "wait 2" "$@" > "$work/visit$day.txt"
  # No full-screen ad comes over the taps of the visit.
  echo '{"fill":{"interstitial":false,"appOpen":false},"secondNetwork":{"supported":false}}' > "$work/d/ads.json"
  FOODSTALL_CLOCK=$(clock "$day" 30) LANG=en_US.UTF-8 "$game" --headless --data-dir "$work/d" --seed "$day" \
    --script "$work/visit$day.txt" --log "$work/visitlog$day.txt" > "$work/visitout$day.txt" 2>&1 \
    || { echo "day $day: the visit failed"; cat "$work/visitout$day.txt"; tail -5 "$work/visitlog$day.txt"; exit 1; }
  rm "$work/d/ads.json"
}
# Taps option 4 of every wardrobe tab and closes the wardrobe.
option_fours=("tap Open_DressPopup" "wait 1.5")
tab=1
for option in ChoicDress4 ChoicHair4 ChoicHats4 ChoicTable4; do
  option_fours+=("tap OpenTab$tab" "wait 1.2" "tap $option" "wait 0.5")
  tab=$((tab + 1))
done
option_fours+=("tap Close_Dress" "wait 1.5")

play 1
grep -q "presents=1$" "$work/out1.txt" || { echo "day 1 was not claimed: $(cat "$work/out1.txt")"; exit 1; }
[ "$(value Day1_collected)" = 1 ] || { echo "Day1_collected is $(value Day1_collected)"; exit 1; }
# The starting tutorial's 500, one order's payment (100 .. 299 and a tip), the calendar's 400,
# less what the player bought.
cash=$(value TotalCash)
spent=$(spent "$work/d/analytics.jsonl")
[ $((cash + spent)) -ge 1000 ] || { echo "TotalCash $cash (and $spent spent) holds no 400 of day 1"; exit 1; }
value endtime | grep -Eqx '1/6/2027 9:[0-9]{2}:[0-9]{2} AM' ||
  { echo "the period's end is not a day later in en-US text: $(value endtime)"; exit 1; }
grep -q '"name":"DailyReward","params":{"Day":"1","Status":"Collected"}' "$work/d/analytics.jsonl" ||
  { echo "no DailyReward event for day 1"; exit 1; }

# A day later: the period ends at the start, day 2 brings food 4 and its announcement.
play 2
grep -q "presents=1$" "$work/out2.txt" || { echo "day 2 was not claimed: $(cat "$work/out2.txt")"; exit 1; }
value foodlist | grep -q '[[,]4[],]' || { echo "foodlist $(value foodlist) has no food 4"; exit 1; }
[ "$(value foodintro4)" = 0 ] || { echo "food 4 was not announced"; exit 1; }
# The shop's information popup offers food 4 as the player's own (its only button, "btnOwn").
visit 2 "tap Open_ShopPopup" "wait 1.5" "tap ShopItem4" "wait 1.5" "tap btnOwn" "wait 1"

# Before their days the wardrobe's options 4 cannot be chosen.
for day in 3 4 5; do play "$day"; done
visit 5 "${option_fours[@]}"
# (The autoplay player may have put on an option it bought or unlocked with a video meanwhile.)
for slot in 1 2 3 4; do
  [ "$(value "Item$slot")" != 4 ] || { echo "option 4 of tab $slot was chosen on day 5"; exit 1; }
done

for day in 6 7 8 9; do play "$day"; done
for day in 6 7 8 9; do
  [ "$(value "Day${day}_collected")" = 1 ] || { echo "day $day was not claimed"; exit 1; }
  [ "$(value "Clothsintro$((day - 6))")" = 0 ] || { echo "clothes item $((day - 6)) was not announced"; exit 1; }
done
[ "$(value Inprogress)" = 0 ] || { echo "a period runs after day 9"; exit 1; }
[ "$(value Days)" = 9 ] || { echo "Days is $(value Days)"; exit 1; }
# Nine days on, every option 4 is the child's to wear.
visit 9 "${option_fours[@]}"
for slot in 1 2 3 4; do
  [ "$(value "Item$slot")" = 4 ] || { echo "option 4 of tab $slot is still locked: Item$slot $(value "Item$slot")"; exit 1; }
done

# A damaged end of the period: one line naming it, and the present is offered at once.
play 10
sqlite3 "$work/d/prefs.sqlite3" "update prefs set value=1 where key='Inprogress'; update prefs set value='garbage' where key='endtime'; update prefs set value=8 where key='Days'; update prefs set value=0 where key in ('Day9_unlock','Day9_collected');"
play 11
[ "$(grep -c '"endtime" "garbage"' "$work/log11.txt")" = 1 ] || { echo "not one line about the damaged end"; exit 1; }
[ "$(value Day9_collected)" = 1 ] || { echo "the present of the mended period was not offered"; exit 1; }

# A damaged "Inprogress" (a text) reads as no period running: the present comes at once, with
# one line, and the "Claim" under the cards claims it; the finished calendar then shows its
# picture (a script fails on a control that is not shown).
sqlite3 "$work/d/prefs.sqlite3" "update prefs set kind='text', value='x' where key='Inprogress'; update prefs set value=8 where key='Days'; update prefs set value=0 where key in ('Day9_unlock','Day9_collected');"
visit 12 "tap open" "wait 1.5" "tap text_Time" "wait 3"
[ "$(value Day9_collected)" = 1 ] || { echo "the present after a damaged Inprogress was not claimed by its Claim"; exit 1; }
[ "$(grep -c '"Inprogress"' "$work/visitlog12.txt")" = 1 ] || { echo "not one line about the damaged Inprogress"; exit 1; }
visit 13 "tap open" "wait 1.5" "tap Complete"
echo "daily reward: ok"
