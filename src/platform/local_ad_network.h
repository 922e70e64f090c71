#pragma once
// The desktop's ad libraries: a local ad network that stands in for the phone's primary
// network, second network and consent form. It fills or fails as its settings say, after a
// load time counted in real time, and draws real ads in the window (local_ad_card.h): banners,
// a medium rectangle, full-window interstitial and app-open cards, rewarded cards with a
// countdown, and the consent form.
//
// Like real networks it fills no app-open ad on an install's very first launch. It keeps the
// consent answer and the fact that the install has launched in DATA_DIR/ad-network.json.
// Every request it is given is logged with its child-directed and non-personalised marks.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/ad_consent.h"
#include "platform/ad_network.h"
#include "platform/ad_settings.h"

// What the network keeps between launches.
struct LocalAdState {
  enum class Answer { None, Agreed, Declined };
  bool launchedBefore = false;
  Answer consent = Answer::None;
};
struct LocalAdStateRead {
  LocalAdState state;
  std::optional<std::string> error;
};
LocalAdStateRead parseLocalAdState(std::string_view text);
std::string writeLocalAdState(const LocalAdState& state);

class LocalAdNetwork {
 public:
  static constexpr const char* kOfflineError = "network unavailable";
  // Consent is asked for and was not given: nothing fills, as with a real network.
  static constexpr const char* kNoConsentError = "no consent to show ads";
  static constexpr const char* kStateFile = "ad-network.json";

  // `offline` makes every load fail, as on a phone without a network.
  LocalAdNetwork(AdSettings settings, std::filesystem::path dataDir, bool offline);
  ~LocalAdNetwork();
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  PrimaryAdNetwork& primary();
  SecondAdNetwork& second();
  ConsentGatherer& consent();
  AdPlatform::Services services();

  // What was asked of the network, for tests.
  struct Counts {
    int requests = 0;
    int childDirected = 0;
    int nonPersonalized = 0;
  };
  const Counts& counts() const;
  bool firstLaunch() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<PrimaryAdNetwork> primary_;
  std::unique_ptr<SecondAdNetwork> second_;
  std::unique_ptr<ConsentGatherer> consent_;
};
