#!/usr/bin/env bash
# The voice reads what a child meets: the introduction and one whole order by script, each line
# shown logged as "voice: CLIP" with a clip of assets/voice; then voice turned off in the
# settings, and the next order's popup is shown in silence.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
lines=$here/../../assets/voice/lines.tsv
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/d"
# No ad card over the scenes, so the loading screen shows its plain line.
echo '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false},"secondNetwork":{"supported":false}}' > "$work/d/ads.json"
clip() { awk -F'\t' -v text="$1" '$2 == text { print $1 }' "$lines"; }

cat "$here/lib/introduction.txt" "$here/lib/take_order.txt" "$here/lib/serve_order.txt" > "$work/first.txt"
"$game" --headless --seed 7 --data-dir "$work/d" --script "$work/first.txt" --log "$work/first.log" > "$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; tail -n 20 "$work/first.log"; echo "the introduction and order by script failed"; exit 1; }
said=$work/said.txt
grep -o 'voice: voice_[a-z0-9_]*' "$work/first.log" | cut -d' ' -f2 > "$said"
for text in "Hello! This is your very own food stall!" \
            "Hungry friends will come and tell you what they want to eat." \
            "Cook yummy food and make them smile. Then they pay you!" \
            "Here is some money to start. Look, it flies to your cash! Let's go!" \
            "Cooking up something yummy..." "New Order!" "Pick the Food" "Was it yummy?"; do
  name=$(clip "$text")
  [ -n "$name" ] || { echo "no clip reads \"$text\""; exit 1; }
  grep -qx "$name" "$said" || { echo "\"$text\" was shown but not read ($name)"; cat "$said"; exit 1; }
done
# The customer's exclamations and the review's message are drawn at random: one of each.
grep -qE '^voice_(yummy|so_tasty|mmm_more_please|crunchy|delicious)$' "$said" || { echo "no exclamation was read"; exit 1; }
review=$(sqlite3 "$work/d/prefs.sqlite3" "select value from prefs where key='listofreview'" |
  grep -o '"[A-Z][^"]*[!.?]"' | tail -n 1 | tr -d '"')
[ -z "$review" ] || grep -qx "$(clip "$review")" "$said" || { echo "the review \"$review\" was not read"; exit 1; }
while read -r name; do
  cut -f1 "$lines" | grep -qx "$name" || { echo "read a clip that is not in the list: $name"; exit 1; }
done < "$said"
if grep -q "voice: no clip reads" "$work/first.log"; then grep "voice: no clip reads" "$work/first.log"; exit 1; fi

# Voice off in the settings (after closing the calendar, which has a present waiting): the
# next order's popup is not read.
printf 'wait-scene 2_Main Menu 10\nwait 2\ntap close\nwait 1\ntap Open_Setting\nwait 1\ntap BtnVoice\nwait 0.5\ntap Close_Setting\nwait 1\ntap Open_Oder\nwait 2\n' \
  > "$work/second.txt"
"$game" --headless --seed 7 --data-dir "$work/d" --script "$work/second.txt" --log "$work/second.log" > "$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; tail -n 20 "$work/second.log"; echo "the run with voice off failed"; exit 1; }
[ "$(sqlite3 "$work/d/prefs.sqlite3" "select value from prefs where key='VoiceVoul'")" = off ] ||
  { echo "the voice toggle was not stored as off"; exit 1; }
# The settings' own title is read as they open, before the toggle; nothing after it.
grep -q '^voice: voice_settings$' "$work/second.log" || { echo "the settings were not read as they opened"; exit 1; }
after=$(sed -n '/^voice: voice_settings$/,$p' "$work/second.log" | grep -c '^voice: ' || true)
[ "$after" -eq 1 ] || { echo "$((after - 1)) lines were read with voice off"; exit 1; }
echo "voice: $(wc -l < "$said") lines read in the introduction and one order; none with voice off"
