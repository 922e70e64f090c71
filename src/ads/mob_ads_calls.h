#pragma once
// What the ad facade's parts share: the remote switch test, the guard around the ad libraries'
// calls, and the words of the analytics ad events.
#include <exception>

#include "ads/remote_ad_switches.h"
#include "engine/log.h"

namespace mob_ads {

inline constexpr const char* kInterstitialType = "interstitial";
inline constexpr const char* kRewardType = "reward";
// The primary network's ad id in the analytics ad events.
inline constexpr const char* kPrimaryAdId = "0";

// The remote switch of a format; without the switches object nothing is shown.
template <class Query>
bool allowed(Query query) {
  auto* switches = RemoteAdSwitches::instance.get();
  return switches && (switches->*query)();
}

// Show operations may throw inside the ad library; the message is logged and the game goes on.
template <class Body>
void guarded(Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    eng::log::error(e.what());
  } catch (...) {
    eng::log::error("unknown exception in an ad operation");
  }
}

}  // namespace mob_ads
