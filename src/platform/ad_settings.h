#pragma once
// Settings of the local ad network and the release's ids on it (DATA_DIR/ads.json), read by a
// pure function so the reader can be tested and fuzzed on its own. Every member is optional; a
// missing one keeps its default, and the defaults fill every format after a short load.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ad_release_ids.h"

struct AdSettings {
  struct PrimaryFill {
    bool banner = true;
    bool mediumRectangle = true;
    bool interstitial = true;
    bool rewarded = true;
    bool rewardedInterstitial = true;
    bool appOpen = true;
  };
  struct SecondNetwork {
    bool supported = true;
    bool interstitial = true;
    bool rewarded = true;
  };
  enum class Consent { NotRequired, Required };
  // How often the network fills the full-screen ads a child did not ask for (interstitials and
  // app-open ads, of either network), as a publisher paces them on a real network. Young
  // children play in short sessions: an ad at every scene change hid the kitchen from them, so
  // the defaults leave the first 3 minutes of play free, then at most one ad every 3 minutes
  // and 10 in an hour, and an app-open ad only after 4 hours away. Rewarded videos, which the
  // child asks for, are never capped.
  struct Caps {
    static constexpr int kMostPerHour = 3600;
    float gapSeconds = 180;                // least play time between two full-screen ads
    float firstAfterSeconds = 180;         // play time of a launch before its first interstitial
    int perHour = 10;                      // most full-screen ads in any hour of play
    float appOpenAwaySeconds = 4 * 3600;   // least time away from the game before an app-open ad
    static Caps none() { return {.gapSeconds = 0, .firstAfterSeconds = 0, .perHour = kMostPerHour, .appOpenAwaySeconds = 0}; }
  };

  PrimaryFill fill;
  SecondNetwork second;
  Caps caps;
  float loadSeconds = 0.5f;         // how long a load takes
  std::string loadError = "No fill";  // the error of a load that does not fill
  std::string showError;             // when set, every full-screen show fails with it
  float rewardedSeconds = 5;         // length of a rewarded video
  float closeDelaySeconds = 2;       // until a card's close button appears
  Consent consent = Consent::NotRequired;
  std::string consentError;          // when set, gathering consent reports it
  bool parentalGate = true;          // the grown-up check before links that leave the game
  AdReleaseIds ids;
};

struct AdSettingsRead {
  AdSettings settings;
  std::optional<std::string> error;  // what was wrong; the defaults then apply
};

AdSettingsRead parseAdSettings(std::string_view text);
