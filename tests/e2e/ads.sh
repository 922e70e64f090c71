#!/usr/bin/env bash
# Ads against the local ad network: the VIP order through a rewarded ad watched to the end, the
# same order skipped when no rewarded ad fills, the consent form declined, the analytics ad
# events with their placement labels, and ten orders paced by the default frequency caps.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
value() { sqlite3 "$1/prefs.sqlite3" "select value from prefs where key='$2'"; }

# A fresh install: orders 1 and 2 are plain, order 3 is the VIP order, started by a video. The
# network fills every request here (no frequency caps), so the interstitials show. The release's
# rewarded unit and primary label are the file's.
mkdir -p "$work/vip"
echo '{"caps":false,"units":{"rewarded":"studio/vip-video"},"providers":{"primary":"studio-net"}}' > "$work/vip/ads.json"
"$game" --headless --autoplay 3 --data-dir "$work/vip" --seed 7 --log "$work/vip.log" > /dev/null
grep -q '"adType":"reward","placement":"2_Main Menu_StartVipLevel","adId":"0"' "$work/vip/analytics.jsonl" \
  || { echo "no rewarded ad for the VIP order"; exit 1; }
grep -q '"adType":"interstitial","placement":"2_Main Menu_To_3_Wash Scene","adId":"0"' "$work/vip/analytics.jsonl" \
  || { echo "no interstitial on the way to washing"; exit 1; }
grep -q '"adType":"reward","placement":"2_Main Menu_StartVipLevel","adId":"0","provider":"studio-net"' "$work/vip/analytics.jsonl" \
  || { echo "the rewarded ad event lacks the release's provider label"; exit 1; }
grep -q 'local ads: loading rewarded "studio/vip-video"' "$work/vip.log" || { echo "the release's rewarded unit was not asked for"; exit 1; }
paid=$(value "$work/vip" TotalCashGiven)
[ "$paid" -ge 500 ] || { echo "the VIP order paid $paid"; exit 1; }
grep -q "App open ad is not ready yet." "$work/vip.log" || { echo "no app-open request on the first launch"; exit 1; }
grep -q "not child-directed\|, personalised)" "$work/vip.log" && { echo "a request was not marked for children"; exit 1; }

# No rewarded ad anywhere: the error popup shows and the player skips the VIP order.
mkdir -p "$work/none"
echo '{"fill":{"rewarded":false,"rewardedInterstitial":false},"secondNetwork":{"rewarded":false}}' > "$work/none/ads.json"
"$game" --headless --autoplay 3 --data-dir "$work/none" --seed 7 --log "$work/none.log" > /dev/null
grep -q '"adType":"reward"' "$work/none/analytics.jsonl" && { echo "a reward without a rewarded ad"; exit 1; }
paid=$(value "$work/none" TotalCashGiven)
[ "$paid" -lt 500 ] || { echo "the skipped VIP order was served for $paid"; exit 1; }
[ "$(value "$work/none" TotalOders)" = 3 ] || { echo "three plain orders were not served"; exit 1; }

# Consent required and declined: the first scene loads without ads, and the answer is kept.
mkdir -p "$work/consent"
echo '{"consent":"required"}' > "$work/consent/ads.json"
cat > "$work/decline.txt" <<'SCRIPT'
wait 1
tap ConsentDecline
wait-scene 7_Starting Tutorial 10
wait 2
SCRIPT
"$game" --headless --data-dir "$work/consent" --script "$work/decline.txt" --log "$work/consent.log"
grep -q "loaded with response" "$work/consent.log" && { echo "an ad loaded without consent"; exit 1; }
grep -q "local ads: no banner for .*: \"no consent to show ads\"" "$work/consent.log" || { echo "a banner without consent"; exit 1; }
"$game" --headless --seconds 5 --data-dir "$work/consent" --log "$work/consent2.log"
grep -qx "scene: 7_Starting Tutorial" "$work/consent2.log" || { echo "the second start did not go on"; exit 1; }
grep -q "loaded with response\|ConsentForm" "$work/consent2.log" && { echo "ads after a declined consent"; exit 1; }
grep -q '"consent":"declined"' "$work/consent/ad-network.json" || { echo "the answer was not kept"; exit 1; }

# Offline: every load fails, the VIP order is skipped, and a consent step that needs the network
# fails, is noted under "Consent" and the game goes on without ads.
mkdir -p "$work/offline"
FOODSTALL_NETWORK=none "$game" --headless --autoplay 3 --data-dir "$work/offline" --seed 7 --log "$work/offline.log" > /dev/null
[ "$(value "$work/offline" TotalCashGiven)" -lt 500 ] || { echo "offline, the VIP order was served"; exit 1; }
grep -q "Rewarded ad failed to load an ad with error : \"network unavailable\"" "$work/offline.log" \
  || { echo "no offline load error"; exit 1; }
mkdir -p "$work/offline-consent"
echo '{"consent":"required"}' > "$work/offline-consent/ads.json"
FOODSTALL_NETWORK=none "$game" --headless --seconds 5 --data-dir "$work/offline-consent" --log "$work/oc.log" 2> /dev/null
grep -q "Failed to gather consent with error: \"network unavailable\"" "$work/oc.log" || { echo "no consent error line"; exit 1; }
[ "$(value "$work/offline-consent" Consent)" = 0 ] || { echo "Consent is not 0"; exit 1; }
grep -qx "scene: 7_Starting Tutorial" "$work/oc.log" || { echo "the offline start did not go on"; exit 1; }

# A damaged ads.json is named in one line and the defaults apply.
mkdir -p "$work/bad"
echo '{"fill":' > "$work/bad/ads.json"
"$game" --headless --seconds 4 --data-dir "$work/bad" --log "$work/bad.log" 2> /dev/null
grep -q "ads.json: not valid JSON; the default ad settings apply" "$work/bad.log" || { echo "no line for the damaged ads.json"; exit 1; }
grep -qx "scene: 7_Starting Tutorial" "$work/bad.log" || { echo "a damaged ads.json stopped the start"; exit 1; }
# Ten orders with the default frequency caps: a few full-screen ads (one at every scene change
# without them), none in the first 3 minutes of play and 3 minutes of play between two.
"$game" --headless --autoplay 10 --data-dir "$work/paced" --seed 3 --log "$work/paced.log" > /dev/null 2>&1
shown=$(grep -c "local ads: full-screen ad [0-9]* of this launch" "$work/paced.log" || true)
[ "$shown" -ge 1 ] && [ "$shown" -le 6 ] || { echo "ten orders brought $shown full-screen ads"; exit 1; }
grep -q '"adType":"interstitial",.*"provider":"primary"' "$work/paced/analytics.jsonl" || { echo "no interstitial under our default label"; exit 1; }
sed 's/.*"fullScreenAds":\[\([^]]*\)\].*/\1/' "$work/paced/ad-network.json" | tr ',' '\n' |
  awk 'BEGIN { last = -180 } { if ($1 - last < 180) { print "a full-screen ad at " $1 " s of play, " $1 - last " s after the one before"; bad = 1 } last = $1 } END { exit bad }'
echo "ads: ok"
