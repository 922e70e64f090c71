#!/usr/bin/env bash
# The art lists the game ships (assets/scene-starts.txt) are what a fresh install's scenes draw
# as they start, so its loading screens get each scene's art ready before the scene comes.
#   UPDATE_SCENE_ART=1 tests/e2e/scene_art.sh build/release/foodstall
# writes the lists anew after the scenes' art or layout changed.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
shipped=$here/../../assets/scene-starts.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The introduction and one whole order, drawn at every step as a player's screen is.
cat "$here/lib/introduction.txt" "$here/lib/take_order.txt" "$here/lib/serve_order.txt" > "$work/script.txt"
mkdir -p "$work/d"
# No ad card over the scenes: the lists are of the game's own art.
echo '{"fill":{"banner":false,"mediumRectangle":false,"interstitial":false,"appOpen":false},"secondNetwork":{"supported":false}}' > "$work/d/ads.json"
"$game" --headless --seed 7 --data-dir "$work/d" --script "$work/script.txt" --log "$work/log.txt" > "$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; tail -n 20 "$work/log.txt"; echo "the order by script failed"; exit 1; }
learned=$work/d/rasters/scene-art.txt
[ -s "$learned" ] || { echo "the run kept no list of what its scenes drew first"; exit 1; }

if [ "${UPDATE_SCENE_ART:-}" = 1 ]; then
  cp "$learned" "$shipped"
  echo "wrote $shipped"
  exit 0
fi
for scene in "7_Starting Tutorial" "2_Main Menu" "#1" "3_Wash Scene" "4_Cook" "5_Delivery Scene" "6_Eating Scene"; do
  grep -q "^scene [0-9]* [0-9]* $scene\$" "$learned" || { echo "no list for $scene"; exit 1; }
done
if ! diff -q "$shipped" "$learned" > /dev/null; then
  diff "$shipped" "$learned" | head -n 20
  echo "the shipped scene art lists are out of date: run UPDATE_SCENE_ART=1 $0 $game"
  exit 1
fi
