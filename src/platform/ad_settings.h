#pragma once
// Settings of the local ad network (DATA_DIR/ads.json), read by a pure function so the reader
// can be tested and fuzzed on its own. Every member is optional; a missing one keeps its
// default, and the defaults fill every format after a short load.
#include <optional>
#include <string>
#include <string_view>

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

  PrimaryFill fill;
  SecondNetwork second;
  float loadSeconds = 0.5f;         // how long a load takes
  std::string loadError = "No fill";  // the error of a load that does not fill
  std::string showError;             // when set, every full-screen show fails with it
  float rewardedSeconds = 5;         // length of a rewarded video
  float closeDelaySeconds = 2;       // until a card's close button appears
  Consent consent = Consent::NotRequired;
  std::string consentError;          // when set, gathering consent reports it
  bool parentalGate = true;          // the grown-up check before links that leave the game
};

struct AdSettingsRead {
  AdSettings settings;
  std::optional<std::string> error;  // what was wrong; the defaults then apply
};

AdSettingsRead parseAdSettings(std::string_view text);
