#pragma once
// Passes every analytics call on to the app's client and keeps the custom events of this run
// until they are taken, so the monkey player can hold the cash to what the events report.
#include <vector>

#include "platform/analytics_client.h"

class RecordingAnalyticsClient final : public AnalyticsClient {
 public:
  struct Event {
    std::string name;
    Params params;
    // The value of parameter `key`, empty when the event has none.
    std::string param(std::string_view key) const;
  };

  explicit RecordingAnalyticsClient(AnalyticsClient& next) : next_(next) {}

  void initialize() override { next_.initialize(); }
  bool isInitialized() const override { return next_.isInitialized(); }
  void customEvent(std::string name, Params params) override;
  void progressionEvent(ProgressionStatus status, std::string group, std::string level) override {
    next_.progressionEvent(status, std::move(group), std::move(level));
  }
  void adEvent(std::string adType, std::string placement, std::string adId, std::string provider) override {
    next_.adEvent(std::move(adType), std::move(placement), std::move(adId), std::move(provider));
  }
  void fetchRemoteConfig(std::function<void(bool ok)> done) override { next_.fetchRemoteConfig(std::move(done)); }
  std::optional<std::string> remoteValue(std::string_view key) override { return next_.remoteValue(key); }

  // The custom events since the last call, oldest first.
  std::vector<Event> takeEvents();

 private:
  AnalyticsClient& next_;
  std::vector<Event> events_;
};
