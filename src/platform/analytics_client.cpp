#include "platform/analytics_client.h"

namespace {

// Stands in while no service is installed: it can be initialised (so callers that wait for
// that stop asking), drops every event and has no remote values to give.
class NullAnalyticsClient final : public AnalyticsClient {
 public:
  void initialize() override { initialized_ = true; }
  bool isInitialized() const override { return initialized_; }
  void customEvent(std::string, Params) override {}
  void progressionEvent(ProgressionStatus, std::string, std::string) override {}
  void adEvent(std::string, std::string, std::string, std::string) override {}
  void fetchRemoteConfig(std::function<void(bool ok)> done) override {
    if (done) done(false);
  }
  std::optional<std::string> remoteValue(std::string_view) override { return std::nullopt; }

 private:
  bool initialized_ = false;
};

NullAnalyticsClient& builtIn() {
  static NullAnalyticsClient client;
  return client;
}

AnalyticsClient* g_client = nullptr;

}  // namespace

std::string_view progressionStatusWord(ProgressionStatus status) {
  return status == ProgressionStatus::Started ? "started" : "completed";
}

AnalyticsClient& AnalyticsClient::current() { return g_client ? *g_client : builtIn(); }

AnalyticsClient* AnalyticsClient::install(AnalyticsClient* client) {
  AnalyticsClient* previous = g_client;
  g_client = client;
  return previous;
}
