#pragma once
// The analytics service as the game sees it: initialise, custom events with text parameters,
// started/completed progression events, ad events and remote configuration values.
// The app installs the platform's client; until then a built-in client records nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class ProgressionStatus { Started, Completed };

// "started" or "completed", as the service spells them.
std::string_view progressionStatusWord(ProgressionStatus status);

class AnalyticsClient {
 public:
  // Parameter names and values, kept in the order they were added.
  using Params = std::vector<std::pair<std::string, std::string>>;

  virtual ~AnalyticsClient() = default;

  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;

  virtual void customEvent(std::string name, Params params) = 0;
  virtual void progressionEvent(ProgressionStatus status, std::string group, std::string level) = 0;
  virtual void adEvent(std::string adType, std::string placement, std::string adId, std::string provider) = 0;

  // Asks the service for fresh remote values; `done` runs once with whether they were received,
  // either at once or on a later frame.
  virtual void fetchRemoteConfig(std::function<void(bool ok)> done) = 0;
  // The value of `key` from the last answer; nullopt when that answer did not carry it.
  virtual std::optional<std::string> remoteValue(std::string_view key) = 0;

  static AnalyticsClient& current();
  // Installs a client and returns the previous one; nullptr restores the built-in client.
  static AnalyticsClient* install(AnalyticsClient* client);
};
