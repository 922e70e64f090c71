#pragma once
// What the local ad network's parts share: its settings and stored state, the clocks of the
// frequency caps (play time is real time less the time in the background), what was asked of
// it, and a way to act after real seconds.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/engine.h"
#include "platform/local_ad_network.h"

struct LocalAdNetwork::Shared : std::enable_shared_from_this<LocalAdNetwork::Shared> {
  AdSettings settings;
  std::filesystem::path stateFile;
  bool offline = false;
  bool firstLaunch = false;
  LocalAdState state;
  Counts counts;
  bool secondInitialized = false;
  std::set<std::string> secondLoaded;
  std::set<std::string> rewardedPlacements{"Rewarded_Android"};

  // The caps' clocks: play time is real time less the time in the background.
  double realAtLaunch = 0;
  double playBeforeLaunch = 0;
  double backgroundSeconds = 0;       // this launch
  std::optional<double> backgroundSince;
  double awaySeconds = 0;             // the latest time away: before this launch, or in the background
  int shownThisLaunch = 0;

  void save() const;
  void record(const AdRequest& request, const std::string& what);
  // Why nothing can load now: offline, or consent asked for and not given.
  std::optional<std::string> blocked() const;

  static double realNow() { return eng::Engine::current().time().realtimeSinceStartup; }
  double playThisLaunch() const;
  double playNow() const { return playBeforeLaunch + playThisLaunch(); }
  // Why a full-screen ad nobody asked for cannot come now (an app-open ad or an interstitial of
  // either network), if it cannot.
  std::optional<std::string> capped(bool appOpen) const;
  // Logs `what` as capped and says so, or says it may come.
  bool refuse(bool appOpen, const std::string& what) const;
  void countShown(bool appOpen);
  // The play time and the wall clock into the state, and the state into its file.
  void keep();
};

namespace local_ads {

// Runs an action after real seconds on a component of the overlay, so it goes on across scene
// loads and while a popup has stopped game time.
void later(float seconds, std::function<void()> action);

// The network's parts, each over the state they share.
std::unique_ptr<PrimaryAdNetwork> makePrimary(std::shared_ptr<LocalAdNetwork::Shared> shared);
std::unique_ptr<SecondAdNetwork> makeSecond(std::shared_ptr<LocalAdNetwork::Shared> shared);
std::unique_ptr<ConsentGatherer> makeConsent(std::shared_ptr<LocalAdNetwork::Shared> shared);

}  // namespace local_ads
