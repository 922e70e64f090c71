#pragma once
// An analytics client that takes every call and records nothing: the fakes of the tests
// override only the calls they keep.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics_client.h"

class QuietAnalytics : public AnalyticsClient {
 public:
  void initialize() override {}
  bool isInitialized() const override { return true; }
  void customEvent(std::string, Params) override {}
  void progressionEvent(ProgressionStatus, std::string, std::string) override {}
  void adEvent(std::string, std::string, std::string, std::string) override {}
  // No remote values: the game keeps its defaults.
  void fetchRemoteConfig(std::function<void(bool)> done) override { done(false); }
  std::optional<std::string> remoteValue(std::string_view) override { return std::nullopt; }
};
