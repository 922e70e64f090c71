#include "ads/mob_ads_network.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads/remote_ad_switches.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/analytics_client.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "ui/parental_gate.h"

namespace {

constexpr const char* kInterstitialType = "interstitial";
constexpr const char* kRewardType = "reward";
// The primary network's ad id in the analytics ad events.
constexpr const char* kPrimaryAdId = "0";

// The remote switch of a format; without the switches object nothing is shown.
template <class Query>
bool allowed(Query query) {
  auto* switches = RemoteAdSwitches::instance.get();
  return switches && (switches->*query)();
}

// Show operations may throw inside the ad library; the message is logged and the game goes on.
template <class Body>
void guarded(Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    eng::log::error(e.what());
  } catch (...) {
    eng::log::error("unknown exception in an ad operation");
  }
}

AdSize sizeOf(MobAdsNetwork::AdSizes type) {
  return type == MobAdsNetwork::AdSizes::SmartBanner ? AdSize::SmartBanner : AdSize::Banner;
}

// The texts each full-screen format writes in its event lines.
struct FormatWords {
  const char* name;        // "Interstitial ad", in the paid, impression, click and opened lines
  const char* closedLine;  // the closed line
  const char* failedLine;  // the failed line, followed by the error text
};

FormatWords wordsOf(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial:
      return {"Interstitial ad", "Interstitial ad1 full screen content closed.",
              "Interstitial ad failed to open full screen content with error : "};
    case FullScreenFormat::Rewarded:
      return {"Rewarded ad", "Rewarded ad full screen content closed.",
              "Rewarded ad failed to open full screen content with error : "};
    case FullScreenFormat::RewardedInterstitial:
      return {"Rewarded interstitial ad", "Rewarded interstitial ad full screen content closed.",
              "Rewarded interstitial ad failed to open full screen content with error : "};
    case FullScreenFormat::AppOpen:
      break;
  }
  return {"App open ad", "App open ad full screen content closed.",
          "App open ad failed to open full screen content with error : "};
}

}  // namespace

// ---- creation and start ----

void MobAdsNetwork::Awake() {
  gameObject().DontDestroyOnLoad();
  if (auto* live = instance.get(); live && live != this) {
    // The start-up scene came again in the same launch (the scene flow started anew without a
    // kill): the facade that lives on opens the first scene again, or the splash would stay.
    if (!firstSceneDue) {
      firstSceneDue = true;
      live->StartCoroutine(openFirstScene());
    }
    eng::Destroy(&gameObject());
    return;
  }
  instance = self();
  Device::current().onApplicationPause = [facade = self()](bool paused) {
    if (auto* live = facade.get()) live->OnApplicationPause(paused);
  };
}

void MobAdsNetwork::Start() {
  if (instance.get() != this) return;  // a copy that is on its way out
  firstSceneDue = true;
  InitializeConsentBasedAds();
}

void MobAdsNetwork::OnDestroy() {
  if (instance.get() == this) Device::current().onApplicationPause = nullptr;
}

eng::Ref<MobAdsNetwork> MobAdsNetwork::self() { return eng::Ref<MobAdsNetwork>(this); }

std::weak_ptr<SecondAdListener> MobAdsNetwork::listener() {
  return std::dynamic_pointer_cast<SecondAdListener>(shared_from_this());
}

bool MobAdsNetwork::consentAllowsAds() const {
  const auto status = AdPlatform::consent().status();
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void MobAdsNetwork::InitializeConsentBasedAds() {
  if (consentAllowsAds()) InitializeAds();
  InitializeAdsConsent();
}

void MobAdsNetwork::InitializeAdsConsent() {
  AdPlatform::consent().gather([facade = self()](std::optional<std::string> error) {
    auto* live = facade.get();
    if (!live) return;
    if (error) {
      eng::log::error("Failed to gather consent with error: " + eng::log::quoted(*error));
      PlayerPrefs::SetInt(pref_keys::Consent, 0);
    } else {
      eng::log::info("Consent information updated");
    }
    if (live->consentAllowsAds()) live->InitializeAds();
    else live->StartCoroutine(LoadSceneWithoutAds());
  });
}

void MobAdsNetwork::InitializeAds() {
  if (adsInitializedThisLaunch) return;
  adsInitializedThisLaunch = true;
  auto& primary = AdPlatform::primary();
  primary.setRaiseAdEventsOnMainThread(true);
  primary.initialize([facade = self()] {
    if (auto* live = facade.get()) live->InitComplete();
  });
  _gameId = SecondIdAndroid;
  auto& second = AdPlatform::second();
  if (!second.isInitialized() && second.isSupported()) second.initialize(_gameId, TestMode, listener());
  StartCoroutine(LoadMainMenu());
}

void MobAdsNetwork::InitComplete() {
  AdPlatform::primary().runOnMainThread([facade = self()] {
    auto* live = facade.get();
    if (!live) return;
    live->initialized = true;
    live->RequestBannerB1();
    if (live->DualBannerUsed) live->RequestBannerB2();
    live->RequestCustomBanner();
    live->RequestInterstitial1();
    live->CreateAndLoadRewardedAd();
    live->CreateAndLoadRewardedInterstitialAd();
    live->LoadAppOpenAd();
  });
}

AdRequest MobAdsNetwork::CreateAdRequest() const { return AdRequest{}; }

eng::Sequence MobAdsNetwork::LoadMainMenu() { return openFirstScene(); }
eng::Sequence MobAdsNetwork::LoadSceneWithoutAds() { return openFirstScene(); }

eng::Sequence MobAdsNetwork::openFirstScene() {
  const auto firstScene = [] { return PlayerPrefs::GetInt(pref_keys::firstentry) == 1 ? "7_Starting Tutorial" : "2_Main Menu"; };
  // The splash stands still meanwhile: time to get the first scene's art ready.
  eng::Engine::current().expectScene(firstScene());
  co_await eng::WaitReal(2);
  if (auto* facade = instance.get()) facade->ShowAppOpenAd();
  co_await eng::WaitReal(1);
  eng::Engine::current().LoadScene(firstScene());
  firstSceneDue = false;
}

// ---- banners ----

namespace {

// Replaces `view` with a new banner that calls `loaded` on the facade when it has loaded.
void requestBanner(MobAdsNetwork& facade, std::shared_ptr<BannerView>& view, const std::string& unit, AdSize size,
                   AdPosition position, void (MobAdsNetwork::*loaded)()) {
  if (view) {
    view->destroy();
    view.reset();
  }
  view = AdPlatform::primary().createBanner(unit, size, position);
  view->onAdLoaded = [facade = eng::Ref<MobAdsNetwork>(&facade), loaded] {
    if (auto* live = facade.get()) (live->*loaded)();
  };
  view->load(facade.CreateAdRequest());
}

void removeBanner(std::shared_ptr<BannerView>& view) {
  guarded([&view] {
    if (!view) return;
    view->destroy();
    view.reset();
  });
}

}  // namespace

void MobAdsNetwork::RequestBannerB1() {
  requestBanner(*this, bannerViewB1, AdUnit_BannerB1, sizeOf(bannerTypeB1), bannerPositionB1, &MobAdsNetwork::BannerAdLoaded);
}

void MobAdsNetwork::BannerAdLoaded() {
  if (statusBannerB1 != BannerStatus::Hide) ShowBanner();
  else if (bannerViewB1) bannerViewB1->hide();
}

void MobAdsNetwork::ShowBanner() {
  if (!allowed(&RemoteAdSwitches::ReturnBannerState)) return;
  statusBannerB1 = BannerStatus::Show;
  if (bannerViewB1) bannerViewB1->show();
  else RequestBannerB1();
}

void MobAdsNetwork::HideBanner() {
  statusBannerB1 = BannerStatus::Hide;
  if (bannerViewB1) bannerViewB1->hide();
}

void MobAdsNetwork::RemoveBanner() { removeBanner(bannerViewB1); }

void MobAdsNetwork::RequestBannerB2() {
  requestBanner(*this, bannerViewB2, AdUnit_BannerB2, sizeOf(bannerTypeB2), bannerPositionB2, &MobAdsNetwork::BannerAdLoaded2);
}

void MobAdsNetwork::BannerAdLoaded2() {
  if (statusBannerB2 != BannerStatus::Hide) ShowBannerB2();
  else if (bannerViewB2) bannerViewB2->hide();
}

void MobAdsNetwork::ShowBannerB2() {
  if (!allowed(&RemoteAdSwitches::ReturnBannerB2State)) return;
  statusBannerB2 = BannerStatus::Show;
  if (bannerViewB2) bannerViewB2->show();
  else RequestBannerB2();
}

void MobAdsNetwork::HideBannerB2() {
  statusBannerB2 = BannerStatus::Hide;
  if (bannerViewB2) bannerViewB2->hide();
}

void MobAdsNetwork::RemoveBannerB2() { removeBanner(bannerViewB2); }

void MobAdsNetwork::RequestCustomBanner() {
  requestBanner(*this, customBannerView, AdUnit_CustomBanner, AdSize::MediumRectangle, customBannerPosition,
                &MobAdsNetwork::CustomBannerAdLoaded);
}

void MobAdsNetwork::CustomBannerAdLoaded() {
  if (statusCustomBanner == BannerStatus::Hide) {
    if (customBannerView) customBannerView->hide();
  } else {
    ShowCustomBanner();
  }
  isCustomBannerLoaded = true;
}

void MobAdsNetwork::ShowCustomBanner() {
  if (!allowed(&RemoteAdSwitches::ReturnCustomBannerState)) return;
  statusCustomBanner = BannerStatus::Show;
  if (customBannerView) customBannerView->show();
  else RequestCustomBanner();
}

void MobAdsNetwork::HideCustomBanner() {
  statusCustomBanner = BannerStatus::Hide;
  if (customBannerView) customBannerView->hide();
}

// ---- full-screen formats ----

void MobAdsNetwork::RegisterEventHandlers(FullScreenAd& ad, FullScreenFormat format) {
  const auto words = wordsOf(format);
  const std::string name = words.name;
  auto facade = self();
  ad.onAdPaid = [name](std::int64_t value, const std::string& currency) {
    eng::log::info(name + " paid " + std::to_string(value) + " " + eng::log::quoted(currency) + ".");
  };
  ad.onAdImpressionRecorded = [name] { eng::log::info(name + " recorded an impression."); };
  ad.onAdClicked = [name] { eng::log::info(name + " was clicked."); };
  ad.onAdFullScreenContentOpened = [facade, name, format] {
    if (format == FullScreenFormat::AppOpen)
      if (auto* live = facade.get()) live->isAppOpenRunning = true;
    eng::log::info(name + " full screen content opened.");
  };
  ad.onAdFullScreenContentFailed = [facade, format, failed = std::string(words.failedLine)](const std::string& error) {
    eng::log::error(failed + eng::log::quoted(error));
    const bool rewardedKind = format == FullScreenFormat::Rewarded || format == FullScreenFormat::RewardedInterstitial;
    auto* live = facade.get();
    if (!live || !rewardedKind) return;
    if (format == FullScreenFormat::Rewarded) live->reloadRewardedLater();  // this ad is used up
    live->failPendingRequest();
  };
  ad.onAdFullScreenContentClosed = [facade, format, closed = std::string(words.closedLine)] {
    auto* live = facade.get();
    if (!live) {
      eng::log::info(closed);
      return;
    }
    switch (format) {
      case FullScreenFormat::Interstitial:
        eng::log::info(closed);
        live->RequestInterstitial1();
        live->isAdRunning = false;
        live->isAdClosed = true;
        AnalyticsClient::current().adEvent(kInterstitialType, live->InterstitialPostion, kPrimaryAdId,
                                           live->PrimaryProviderLabel);
        break;
      case FullScreenFormat::Rewarded:
        live->CreateAndLoadRewardedAd();
        eng::log::info(closed);
        live->isAdRunning = false;
        live->isAdClosed = true;
        AnalyticsClient::current().adEvent(kRewardType, live->RewardedPostion, kPrimaryAdId, live->PrimaryProviderLabel);
        break;
      case FullScreenFormat::RewardedInterstitial:
        live->CreateAndLoadRewardedInterstitialAd();
        eng::log::info(closed);
        break;
      case FullScreenFormat::AppOpen:
        live->isAppOpenRunning = false;
        eng::log::info(closed);
        live->LoadAppOpenAd();
        break;
    }
  };
}

void MobAdsNetwork::failPendingRequest() {
  auto fail = std::exchange(failAction, nullptr);
  if (fail) fail();
}

void MobAdsNetwork::runSuccess() {
  failAction = nullptr;  // the request is over: a later failure of its ad tells nobody
  if (auto success = successAction) success();  // a copy: the action may start a new request
}

void MobAdsNetwork::reloadRewardedLater() {
  const float wait = rewardedRetrySeconds;
  rewardedRetrySeconds = std::min(rewardedRetrySeconds * 2, kLastRewardedRetrySeconds);
  StartCoroutine(reloadRewarded(self(), wait, ++rewardedRetryRun_));
}

// Real time: offers are open while game time is stopped.
eng::Sequence MobAdsNetwork::reloadRewarded(eng::Ref<MobAdsNetwork> self, float seconds, int run) {
  co_await eng::WaitReal(seconds);
  auto* live = self.get();
  if (!live || live->rewardedRetryRun_ != run) co_return;
  if (live->rewardedAd && live->rewardedAd->canShowAd()) co_return;
  live->CreateAndLoadRewardedAd();
}

void MobAdsNetwork::RequestInterstitial1() {
  if (interstitial1) {
    interstitial1->destroy();
    interstitial1.reset();
  }
  AdPlatform::primary().load(FullScreenFormat::Interstitial, AdUnit_Interstitial1, CreateAdRequest(),
                             [facade = self()](std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error) {
                               auto* live = facade.get();
                               if (!live) return;
                               if (!ad || error) {
                                 live->isAdRunning = false;
                                 eng::log::error("interstitial ad1 failed to load an ad with error : " + eng::log::quoted(error.value_or("")));
                                 return;
                               }
                               eng::log::info("Interstitial ad1 loaded with response : ");
                               live->interstitial1 = ad;
                               live->RegisterEventHandlers(*ad, FullScreenFormat::Interstitial);
                             });
}

void MobAdsNetwork::ShowInterstitial(std::string placement) {
  if (!allowed(&RemoteAdSwitches::ReturnInterstitialState)) return;
  guarded([&] {
    InterstitialPostion = std::move(placement);
    if (interstitial1 && interstitial1->canShowAd()) {
      interstitial1->show(nullptr);
      return;
    }
    auto& second = AdPlatform::second();
    if (second.isInitialized()) {
      isAdClosed = true;
      second.show(InterstitialPlacementId, listener());
    } else {
      LoadSecondInterstitial();
    }
    RequestInterstitial1();
  });
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd.reset();
  }
  AdPlatform::primary().load(FullScreenFormat::Rewarded, AdUnit_Rewarded, CreateAdRequest(),
                             [facade = self()](std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error) {
                               auto* live = facade.get();
                               if (!live) return;
                               if (!ad || error) {
                                 live->isAdRunning = false;
                                 eng::log::error("Rewarded ad failed to load an ad with error : " + eng::log::quoted(error.value_or("")));
                                 live->isRewardedAdLoaded = false;
                                 live->reloadRewardedLater();
                                 return;
                               }
                               eng::log::info("Rewarded ad loaded with response : ");
                               live->rewardedAd = ad;
                               live->isRewardedAdLoaded = true;
                               live->rewardedRetrySeconds = kFirstRewardedRetrySeconds;
                               ++live->rewardedRetryRun_;
                               live->RegisterEventHandlers(*ad, FullScreenFormat::Rewarded);
                             });
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail, std::string placement) {
  successAction = std::move(success);
  failAction = std::move(fail);
  RewardedPostion = std::move(placement);
  guarded([this] {
    if (isRewardedAdLoaded && rewardedAd && rewardedAd->canShowAd()) {
      rewardedAd->show([facade = self()] {
        if (auto* live = facade.get()) live->runSuccess();
      });
      return;
    }
    if (RewardedInterstitialUsed) {
      ShowRewardedInterstitialAd(successAction, failAction);
      return;
    }
    if (AdPlatform::second().isInitialized()) {
      isAdClosed = true;
      AdPlatform::second().show(RewardedPlacementId, listener());
      return;
    }
    if (auto failNow = failAction) failNow();  // a copy: the action may start a new request
    CreateAndLoadRewardedAd();
  });
}

void MobAdsNetwork::ShowRewardedAd(std::string placement) {
  RewardedPostion = std::move(placement);
  guarded([this] {
    if (!rewardedAd || !rewardedAd->canShowAd()) CreateAndLoadRewardedAd();
    else rewardedAd->show([] {});
  });
}

void MobAdsNetwork::CreateAndLoadRewardedInterstitialAd() {
  if (rewardedInterstitialAd) {
    rewardedInterstitialAd->destroy();
    rewardedInterstitialAd.reset();
  }
  AdPlatform::primary().load(
      FullScreenFormat::RewardedInterstitial, AdUnit_RewardedInterstitial, CreateAdRequest(),
      [facade = self()](std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error) {
        auto* live = facade.get();
        if (!live) return;
        if (!ad || error) {
          eng::log::error("rewarded interstitial ad failed to load an ad with error : " + eng::log::quoted(error.value_or("")));
          live->isRewardedInterstitialAdLoaded = false;
          return;
        }
        eng::log::info("Rewarded interstitial ad loaded with response : " + eng::log::quoted(ad->responseInfo()));
        live->rewardedInterstitialAd = ad;
        live->isRewardedInterstitialAdLoaded = true;
        live->RegisterEventHandlers(*ad, FullScreenFormat::RewardedInterstitial);
      });
}

void MobAdsNetwork::ShowRewardedInterstitialAd(std::function<void()> success, std::function<void()> fail) {
  successAction = std::move(success);
  failAction = std::move(fail);
  guarded([this] {
    if (isRewardedInterstitialAdLoaded && rewardedInterstitialAd && rewardedInterstitialAd->canShowAd()) {
      rewardedInterstitialAd->show([facade = self()] {
        if (auto* live = facade.get()) live->runSuccess();
      });
      return;
    }
    if (AdPlatform::second().isInitialized()) {
      isAdClosed = true;
      AdPlatform::second().show(RewardedPlacementId, listener());
      return;
    }
    if (auto failNow = failAction) failNow();
    CreateAndLoadRewardedInterstitialAd();
  });
}

void MobAdsNetwork::ShowRewardedInterstitialAd() {
  guarded([this] {
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->canShowAd()) CreateAndLoadRewardedInterstitialAd();
    else rewardedInterstitialAd->show([] {});
  });
}

void MobAdsNetwork::LoadAppOpenAd() {
  if (appOpenAd) {
    appOpenAd->destroy();
    appOpenAd.reset();
  }
  AdPlatform::primary().load(FullScreenFormat::AppOpen, AdUnitAppOpen, CreateAdRequest(),
                             [facade = self()](std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error) {
                               auto* live = facade.get();
                               if (!live) return;
                               if (!ad || error) {
                                 eng::log::error("app open ad failed to load an ad with error : " + eng::log::quoted(error.value_or("")));
                                 return;
                               }
                               eng::log::info("App open ad loaded with response : " + eng::log::quoted(ad->responseInfo()));
                               live->appOpenAd = ad;
                               live->RegisterEventHandlers(*ad, FullScreenFormat::AppOpen);
                             });
}

void MobAdsNetwork::ShowAppOpenAd() {
  if (!allowed(&RemoteAdSwitches::ReturnAppOpenState)) return;
  if (appOpenAd && appOpenAd->canShowAd()) {
    eng::log::info("Showing app open ad.");
    appOpenAd->show(nullptr);
    return;
  }
  eng::log::info("App open ad is not ready yet.");
  LoadAppOpenAd();
}

void MobAdsNetwork::OnApplicationPause(bool paused) {
  if (paused || !AppOpenRequiredOnPauseApp || isAdRunning) return;
  if (isAdClosed) {
    isAdClosed = false;
    return;
  }
  if (!isAppOpenRunning) ShowAppOpenAd();
}

// ---- the second network ----

void MobAdsNetwork::LoadSecondInterstitial() { AdPlatform::second().load(InterstitialPlacementId, listener()); }
void MobAdsNetwork::LoadSecondRewarded() { AdPlatform::second().load(RewardedPlacementId, listener()); }

void MobAdsNetwork::ShowSecondInterstitial() {
  guarded([this] {
    if (!AdPlatform::second().isInitialized()) return;
    isAdClosed = true;
    AdPlatform::second().show(InterstitialPlacementId, listener());
  });
}

void MobAdsNetwork::ShowSecondRewarded() { ShowRewardedAd(successAction, failAction, RewardedPostion); }

void MobAdsNetwork::secondLog(const std::string& callback) { eng::log::info(eng::log::quoted(SecondProviderLabel) + " " + callback); }

void MobAdsNetwork::OnInitializationComplete() {
  LoadSecondInterstitial();
  LoadSecondRewarded();
  secondLog("OnInitializationComplete");
}

void MobAdsNetwork::OnInitializationFailed(const std::string&, const std::string&) { secondLog("OnInitializationFailed"); }
void MobAdsNetwork::OnSecondAdLoaded(const std::string&) { secondLog("OnSecondAdLoaded"); }
void MobAdsNetwork::OnSecondAdFailedToLoad(const std::string&, const std::string&, const std::string&) {
  secondLog("OnSecondAdFailedToLoad");
}

void MobAdsNetwork::OnSecondAdShowFailure(const std::string& placement, const std::string&, const std::string&) {
  isAdRunning = false;
  secondLog("OnSecondAdShowFailure");
  if (placement != RewardedPlacementId) return;
  // A child waits on the offer: it says there is no video, as when no network had one, and the
  // placement is loaded again for the next try.
  LoadSecondRewarded();
  failPendingRequest();
}

void MobAdsNetwork::OnSecondAdShowStart(const std::string&) {
  isAdRunning = true;
  secondLog("OnSecondAdShowStart");
}

void MobAdsNetwork::OnSecondAdShowClick(const std::string&) { secondLog("OnSecondAdShowClick"); }

// A skipped rewarded video still rewards: the completion state is not examined.
void MobAdsNetwork::OnSecondAdShowComplete(const std::string& placement, CompletionState) {
  if (placement == InterstitialPlacementId) {
    LoadSecondInterstitial();
    AnalyticsClient::current().adEvent(kInterstitialType, InterstitialPostion, SecondIdAndroid, SecondProviderLabel);
  } else if (placement == RewardedPlacementId) {
    runSuccess();
    LoadSecondRewarded();
    AnalyticsClient::current().adEvent(kRewardType, RewardedPostion, SecondIdAndroid, SecondProviderLabel);
  }
  isAdRunning = false;
  isAdClosed = true;
  secondLog("OnSecondAdShowComplete");
}

// ---- rate-us ----

void MobAdsNetwork::RateUs(std::function<void()> opened) {
  ParentalGate::Ask([url = "market://details?id=" + PackageName, opened = std::move(opened)] {
    if (Device::current().openURL(url) && opened) opened();
  });
}
