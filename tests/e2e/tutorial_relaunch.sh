#!/usr/bin/env bash
# The tutorial across launches: a child who buys the tutorial's food and quits finds the cash
# kept and the hand at the order after the introduction again; a store left by an end of the
# tutorial cut short (firstentry 1, tutorialsetup 0) is mended at the next start.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/lib/menu_player.sh"
mkdir -p "$d"
echo '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false}}' > "$d/ads.json"

intro=$(cat "$(dirname "$0")/lib/introduction.txt")
play "$intro
wait 1
$(tapping Open_ShopPopup ShopItem8 btnBuy BuyBtn)"
[ "$(value TotalCash)" = 150 ] || { echo "TotalCash is $(value TotalCash) after buying in the tutorial, not 150"; exit 1; }
# Relaunched: the introduction again, without its cash; the hand points at the order (a script
# fails on a control that is not shown).
play "$intro
wait 1
tap TutorialPointer5
wait 1.5
tap SwitchScene
wait 1"
[ "$(value TotalCash)" = 150 ] || { echo "TotalCash is $(value TotalCash) after a relaunch, not 150"; exit 1; }

# The end of the tutorial cut between its two saves.
sqlite3 "$d/prefs.sqlite3" "insert or replace into prefs values ('firstentry','int',1),('tutorialsetup','int',0);"
play "$menu_shown"
[ "$(value firstentry)" = 0 ] || { echo "firstentry is still $(value firstentry)"; exit 1; }
[ "$(grep -c "firstentry" "$work/log.txt")" = 1 ] || { echo "not one line about firstentry"; cat "$work/log.txt"; exit 1; }
[ "$(value TotalCash)" = 150 ] || { echo "TotalCash is $(value TotalCash) after the mended start, not 150"; exit 1; }
echo "tutorial relaunch: ok"
