#pragma once
// The game's single point of contact with advertising. Created in the start-up scene, it
// survives every scene change; the first one created wins. It gathers consent, initialises the
// ad services once per launch and starts the start-up sequence that opens the first scene;
// it preloads one ad of every primary format and reloads each after it is shown; it shows
// banners, interstitials (loading screens only), rewarded ads with their fallbacks and app-open
// ads (start-up and the return to the foreground); it reports closed ads to analytics.
//
// The ad libraries are the platform's (AdPlatform). Every callback of theirs reaches the
// facade through a weak handle, so a network that answers after the facade is gone is harmless.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/remote_ad_switches.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "platform/ad_consent.h"
#include "platform/ad_network.h"

class MobAdsNetwork : public eng::Component, public SecondAdListener {
 public:
  enum class BannerStatus { Show = 0, Hide = 1 };

  static inline eng::Ref<MobAdsNetwork> instance;
  // The ad services start at most once per launch (a launch is one process).
  static inline bool adsInitializedThisLaunch = false;
  // From the start-up scene's start until it has opened the first scene.
  static inline bool firstSceneDue = false;

  // Settings. The unit ids and provider labels are the release's, as the installed ad services
  // hold them when the facade is made (AdPlatform::ids()).
  std::string PackageName;
  bool DualBannerUsed = false;
  // One banner place: what it shows and where, whether it should show, its view once asked for.
  struct BannerSlot {
    using RemoteSwitch = bool (RemoteAdSwitches::*)() const;
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Top;
    BannerStatus status = BannerStatus::Show;
    std::string unit = AdPlatform::ids().units.banner;
    RemoteSwitch remoteSwitch = nullptr;  // the remote switch that allows it
    std::shared_ptr<BannerView> view = nullptr;
    bool loaded = false;
  };
  BannerSlot bannerB1{.remoteSwitch = &RemoteAdSwitches::ReturnBannerState};
  BannerSlot bannerB2{.remoteSwitch = &RemoteAdSwitches::ReturnBannerB2State};
  BannerSlot customBanner{.size = AdSize::MediumRectangle, .remoteSwitch = &RemoteAdSwitches::ReturnCustomBannerState};
  std::string AdUnit_Interstitial1 = AdPlatform::ids().units.interstitial;
  std::string AdUnit_Rewarded = AdPlatform::ids().units.rewarded;
  bool RewardedInterstitialUsed = false;
  std::string AdUnit_RewardedInterstitial = AdPlatform::ids().units.rewardedInterstitial;
  bool AppOpenRequiredOnPauseApp = false;
  std::string AdUnitAppOpen = AdPlatform::ids().units.appOpen;
  std::string InterstitialPostion;
  std::string RewardedPostion;
  bool TestMode = false;
  std::string SecondIdAndroid;
  std::string _gameId;
  std::string InterstitialPlacementId = "Interstitial_Android";
  std::string RewardedPlacementId = "Rewarded_Android";
  std::string PrimaryProviderLabel = AdPlatform::ids().primaryProvider;
  std::string SecondProviderLabel = AdPlatform::ids().secondProvider;

  // Run-time state
  std::shared_ptr<FullScreenAd> interstitial1, rewardedAd, rewardedInterstitialAd, appOpenAd;
  bool initialized = false;
  bool isAdRunning = false;
  bool isAdClosed = false;
  bool isAppOpenRunning = false;
  bool isRewardedAdLoaded = false;
  bool isRewardedInterstitialAdLoaded = false;
  static constexpr float kFirstRewardedRetrySeconds = 2;
  static constexpr float kLastRewardedRetrySeconds = 60;
  float rewardedRetrySeconds = kFirstRewardedRetrySeconds;  // the next wait before a reload
  std::function<void()> successAction;
  std::function<void()> failAction;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeConsentBasedAds();
  void InitializeAdsConsent();
  void InitializeAds();
  void InitComplete();
  AdRequest CreateAdRequest() const;

  void RequestBannerB1() { requestBanner(&MobAdsNetwork::bannerB1); }
  void BannerAdLoaded() { bannerLoaded(&MobAdsNetwork::bannerB1); }
  void ShowBanner() { showBanner(&MobAdsNetwork::bannerB1); }
  void HideBanner() { hideBanner(bannerB1); }
  void RemoveBanner() { removeBanner(bannerB1); }
  void RequestBannerB2() { requestBanner(&MobAdsNetwork::bannerB2); }
  void BannerAdLoaded2() { bannerLoaded(&MobAdsNetwork::bannerB2); }
  void ShowBannerB2() { showBanner(&MobAdsNetwork::bannerB2); }
  void HideBannerB2() { hideBanner(bannerB2); }
  void RemoveBannerB2() { removeBanner(bannerB2); }
  void RequestCustomBanner() { requestBanner(&MobAdsNetwork::customBanner); }
  void CustomBannerAdLoaded() { bannerLoaded(&MobAdsNetwork::customBanner); }
  void ShowCustomBanner() { showBanner(&MobAdsNetwork::customBanner); }
  void HideCustomBanner() { hideBanner(customBanner); }

  void RequestInterstitial1();
  void ShowInterstitial(std::string placement);

  void CreateAndLoadRewardedAd();
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail, std::string placement);
  void ShowRewardedAd(std::string placement);
  void CreateAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd(std::function<void()> success, std::function<void()> fail);
  void ShowRewardedInterstitialAd();

  void LoadAppOpenAd();
  void ShowAppOpenAd();
  // The app went to the background (true) or came back to the foreground (false).
  void OnApplicationPause(bool paused);

  void LoadSecondInterstitial();
  void ShowSecondInterstitial();
  void LoadSecondRewarded();
  void ShowSecondRewarded();

  // Opens the game's page in the store for rating; `opened` runs only once the page has
  // actually opened. The caller puts the parental gate before it.
  void RateUs(std::function<void()> opened = {});

  // The second network's listener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error, const std::string& message) override;
  void OnSecondAdLoaded(const std::string& placement) override;
  void OnSecondAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) override;
  void OnSecondAdShowFailure(const std::string& placement, const std::string& error, const std::string& message) override;
  void OnSecondAdShowStart(const std::string& placement) override;
  void OnSecondAdShowClick(const std::string& placement) override;
  void OnSecondAdShowComplete(const std::string& placement, CompletionState completionState) override;

  // The two start-up sequences: identical steps, started by consent (see InitializeAds).
  static eng::Sequence LoadMainMenu();
  static eng::Sequence LoadSceneWithoutAds();

 private:
  static eng::Sequence openFirstScene();
  // A slot is named by its member, so a banner that loads late finds it through the facade's handle.
  using Slot = BannerSlot MobAdsNetwork::*;
  void requestBanner(Slot slot);
  void bannerLoaded(Slot slot);
  void showBanner(Slot slot);
  static void hideBanner(BannerSlot& slot);
  static void removeBanner(BannerSlot& slot);
  bool consentAllowsAds() const;
  eng::Ref<MobAdsNetwork> self();
  std::weak_ptr<SecondAdListener> listener();
  void RegisterEventHandlers(FullScreenAd& ad, FullScreenFormat format);
  // The ad of a format, loaded ahead; a new load replaces it.
  std::shared_ptr<FullScreenAd>& heldAd(FullScreenFormat format);
  void loadFullScreen(FullScreenFormat format, const std::string& unit);
  void fullScreenLoaded(FullScreenFormat format, std::shared_ptr<FullScreenAd> ad, const std::optional<std::string>& error);
  // A rewarded request whose ad could not open tells its caller once.
  void failPendingRequest();
  // A rewarded ad that failed to load (or to show) is asked for again after a wait that
  // doubles with each failure, up to a minute, so an offer works again once a network fills.
  void reloadRewardedLater();
  static eng::Sequence reloadRewarded(eng::Ref<MobAdsNetwork> self, float seconds, int run);
  void runSuccess();
  void secondLog(const std::string& callback);
  // Shows the second network's ad of `placement` when that network has started.
  bool secondShows(const std::string& placement);

  int rewardedRetryRun_ = 0;  // a newer wait, or a load that filled, ends an older wait
};
