#!/usr/bin/env bash
# Stored values the game never writes itself (damaged lists, unknown foods, values out of
# range, a kind changed by hand) must neither crash nor stop a child from playing on.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
edits=(
  "update prefs set value='{\"list\":[1,2' where key='foodlist'; update prefs set value='garbage' where key='listofreview'; update prefs set value=99 where key='SpiceLevel'; update prefs set value=-7 where key='orderincrement';"
  "update prefs set value='{\"list\":[40,-3,2]}' where key='ChoiceList'; update prefs set value='{\"list\":[5,5,5]}' where key='foodlist'; update prefs set kind='text', value='abc' where key='TotalCash'; update prefs set value='maybe' where key='NewOrder';"
  "update prefs set value='{\"list\":[99,-1,1000000,3,3,3,3,3,3,3,3,3,3,3,3,3]}' where key='TotalfoodHold'; update prefs set value=1 where key='AllowProgressBar'; update prefs set value=1e30 where key='ProgressBar'; insert or replace into prefs values('tutorialsetup','int',1);"
  "update prefs set value=2147483647 where key='TotalCash'; update prefs set value=2147483647 where key='TotalOders'; update prefs set value=2147483647 where key='ProgreesLevel'; update prefs set value=1.9 where key='ProgressBar'; update prefs set value='{\"list\":[{\"stars\":99,\"message\":\"\",\"maleOrFemale\":true},{\"stars\":-5,\"message\":\"x\",\"maleOrFemale\":false}]}' where key='listofreview';"
  "update prefs set value='{\"list\":[2147483647]}' where key='foodlist'; update prefs set value='{\"list\":[2147483647,0,1]}' where key='ChoiceList';"
)
for i in "${!edits[@]}"; do
  dir="$work/store$i"
  "$game" --headless --autoplay 1 --data-dir "$dir" --seed "$i" --log "$dir.log" > /dev/null
  sqlite3 "$dir/prefs.sqlite3" "${edits[$i]}"
  "$game" --headless --autoplay 2 --data-dir "$dir" --seed "$i" --log "$dir.log" \
    || { echo "store $i: the game did not play on"; tail -5 "$dir.log"; exit 1; }
done
echo "odd store: ok"
