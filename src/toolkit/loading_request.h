#pragma once
// The scene change under way, as the loading screen reads it: where it leads, where it was
// asked from, and whether this change goes without an interstitial. Written by whoever asks
// for the change, below the loading screen itself.
#include <string>

struct LoadingRequest {
  static inline std::string SceneName;
  static inline std::string CurrentSceneName;
  static inline bool Stop_Ad = false;
};
