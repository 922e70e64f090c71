#pragma once
// The ad libraries as the game sees them: the primary network (banners and four full-screen
// formats) and the second network (one interstitial and one rewarded placement). Both are
// called, and call back, on the main thread. The app installs the platform's networks; until
// then built-in ones fill nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ad_release_ids.h"

class ConsentGatherer;

// Every request of this game asks for ads fit for children: child-directed and
// non-personalised. The fields exist so a network can record what it was asked.
struct AdRequest {
  bool childDirected = true;
  bool nonPersonalized = true;
};

enum class AdSize { Banner, SmartBanner, MediumRectangle };
// The primary network's positions, in its order (top = 0).
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class FullScreenFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// A banner view exists from its creation on, loaded or not; show and hide never reload it.
class BannerView {
 public:
  virtual ~BannerView() = default;
  std::function<void()> onAdLoaded;

  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

// One loaded full-screen ad. Its events fire while it is on screen; a destroyed ad fires none.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  std::function<void(std::int64_t value, const std::string& currencyCode)> onAdPaid;
  std::function<void()> onAdImpressionRecorded;
  std::function<void()> onAdClicked;
  std::function<void()> onAdFullScreenContentOpened;
  std::function<void()> onAdFullScreenContentClosed;
  std::function<void(const std::string& error)> onAdFullScreenContentFailed;

  virtual bool canShowAd() const = 0;
  // The rewarded kinds call `onReward` once the user has earned the reward; others ignore it.
  virtual void show(std::function<void()> onReward) = 0;
  virtual void destroy() = 0;
  virtual std::string responseInfo() const = 0;
};

class PrimaryAdNetwork {
 public:
  // Exactly one of the two is set.
  using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error)>;

  virtual ~PrimaryAdNetwork() = default;
  virtual void setRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual void initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual void load(FullScreenFormat format, const std::string& unitId, const AdRequest& request, LoadDone done) = 0;
  // Runs `action` on the main thread at the next frame.
  virtual void runOnMainThread(std::function<void()> action) = 0;
};

enum class CompletionState { Skipped, Completed, Unknown };

// The second network's initialisation, load and show listener in one.
class SecondAdListener {
 public:
  virtual ~SecondAdListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
  virtual void OnSecondAdLoaded(const std::string& placement) = 0;
  virtual void OnSecondAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) = 0;
  virtual void OnSecondAdShowFailure(const std::string& placement, const std::string& error, const std::string& message) = 0;
  virtual void OnSecondAdShowStart(const std::string& placement) = 0;
  virtual void OnSecondAdShowClick(const std::string& placement) = 0;
  virtual void OnSecondAdShowComplete(const std::string& placement, CompletionState state) = 0;
};

// The listener is held weakly: a listener that is gone hears nothing.
class SecondAdNetwork {
 public:
  virtual ~SecondAdNetwork() = default;
  virtual bool isInitialized() const = 0;
  virtual bool isSupported() const = 0;
  virtual void initialize(const std::string& gameId, bool testMode, std::weak_ptr<SecondAdListener> listener) = 0;
  virtual void load(const std::string& placement, std::weak_ptr<SecondAdListener> listener) = 0;
  virtual void show(const std::string& placement, std::weak_ptr<SecondAdListener> listener) = 0;
};

// The installed ad services.
class AdPlatform {
 public:
  struct Services {
    PrimaryAdNetwork* primary = nullptr;
    SecondAdNetwork* second = nullptr;
    ConsentGatherer* consent = nullptr;
    const AdReleaseIds* ids = nullptr;
  };
  static PrimaryAdNetwork& primary();
  static SecondAdNetwork& second();
  static ConsentGatherer& consent();
  static const AdReleaseIds& ids();
  // Installs services and returns the previous ones; a null member restores the built-in one.
  static Services install(Services services);
};
