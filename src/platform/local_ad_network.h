#pragma once
// The desktop's ad libraries: a local ad network that stands in for the phone's primary
// network, second network and consent form. It fills or fails as its settings say, after a
// load time counted in real time, and draws real ads in the window (local_ad_card.h): banners,
// a medium rectangle, full-window interstitial and app-open cards, rewarded cards with a
// countdown, and the consent form.
//
// Like real networks it fills no app-open ad on an install's very first launch, and it paces
// the full-screen ads nobody asked for by the frequency caps of its settings: a load or show over
// a cap fails as a no-fill does ("frequency cap"). The caps count play time: the game's real
// time while it is in front, not game time (which stops in popups) and not time in the
// background. It keeps the consent answer, the fact that the install has launched and the caps'
// state in DATA_DIR/ad-network.json.
// Every request it is given is logged with its child-directed and non-personalised marks.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_consent.h"
#include "platform/ad_network.h"
#include "platform/ad_settings.h"
#include "platform/local_ad_state.h"

class LocalAdNetwork {
 public:
  static constexpr const char* kOfflineError = "network unavailable";
  // Consent is asked for and was not given: nothing fills, as with a real network.
  static constexpr const char* kNoConsentError = "no consent to show ads";
  static constexpr const char* kStateFile = "ad-network.json";
  static constexpr const char* kCappedError = "frequency cap";

  // `offline` makes every load fail, as on a phone without a network.
  LocalAdNetwork(AdSettings settings, std::filesystem::path dataDir, bool offline);
  ~LocalAdNetwork();
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  PrimaryAdNetwork& primary();
  SecondAdNetwork& second();
  ConsentGatherer& consent();
  AdPlatform::Services services();

  // The app went to the background (true) or came back to the front (false): time away is not
  // play time, and a long enough time away allows an app-open ad.
  void applicationPaused(bool paused);
  // Play time so far, this launch and the ones before.
  double playSeconds() const;
  int fullScreenAdsShown() const;  // this launch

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
