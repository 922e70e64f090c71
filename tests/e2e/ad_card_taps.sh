#!/usr/bin/env bash
# An app-open card over the introduction takes the taps a child makes at the Next button's
# place: once the card is closed the introduction still has its four messages (three Next taps
# leave it in the introduction), and the taps that land on the card's offer open the grown-up
# check rather than the offer.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
d=$work/d
mkdir -p "$d"
# The app-open card comes at once: no frequency caps.
echo '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false},"closeDelaySeconds":2,"caps":false}' > "$d/ads.json"
# No app-open ad on an install's first launch.
"$game" --headless --seconds 1 --data-dir "$d" > /dev/null 2>&1
# CloseAd fails the script when no card came.
printf '%s\n' "wait-scene 7_Starting Tutorial 10" "wait 3" "tap NextBtn" "wait 0.5" "tap NextBtn" "wait 1" \
  "tap CloseAd" "wait 1" "tap NextBtn" "wait 3" "tap NextBtn" "wait 3" "tap NextBtn" "wait 3" > "$work/script.txt"
"$game" --headless --data-dir "$d" --script "$work/script.txt" --log "$work/log.txt" > "$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; tail -n 20 "$work/log.txt"; exit 1; }
grep -qx "scene: 2_Main Menu" "$work/log.txt" && { echo "the taps on the card moved the introduction on"; exit 1; }
grep -qx "parental gate: open" "$work/log.txt" || { echo "a tap on the card's offer did not ask a grown-up"; exit 1; }
grep -q "was clicked" "$work/log.txt" && { echo "the card's offer opened without a grown-up"; exit 1; }
echo "ad card taps: ok"
