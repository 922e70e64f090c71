#pragma once
// What a release is called on the ad networks: the primary network's unit ids, one per format
// (the three banners share one), and the labels the analytics service knows the two networks
// by. A release sets its own in its ad settings; the defaults are ours, in the primary
// network's "publisher/unit" form, and name no real network.
#include <string>

struct AdReleaseIds {
  struct Units {
    std::string banner = "local-primary/banner";
    std::string interstitial = "local-primary/interstitial";
    std::string rewarded = "local-primary/rewarded";
    std::string rewardedInterstitial = "local-primary/rewarded-interstitial";
    std::string appOpen = "local-primary/app-open";
  };
  Units units;
  std::string primaryProvider = "primary";
  std::string secondProvider = "second";
};
