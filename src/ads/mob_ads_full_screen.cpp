// The facade's full-screen formats: interstitials, rewarded and rewarded interstitial ads, and
// app-open ads, each loaded ahead and loaded again once shown.
#include <algorithm>
#include <utility>

#include "ads/mob_ads_calls.h"
#include "ads/mob_ads_network.h"
#include "platform/analytics_client.h"

using mob_ads::allowed;
using mob_ads::guarded;
using mob_ads::kInterstitialType;
using mob_ads::kPrimaryAdId;
using mob_ads::kRewardType;

namespace {

// The texts each full-screen format writes in its event lines.
struct FormatWords {
  const char* name;            // "Interstitial ad", in the paid, impression, click and opened lines
  const char* closedLine;      // the closed line
  const char* failedLine;      // the failed line, followed by the error text
  const char* loadFailedLine;  // followed by the error text
  const char* loadedLine;      // followed by the response, when it names it
  // When false, the loaded line ends after its colon and responseInfo is not asked for.
  bool namesResponse;
};

FormatWords wordsOf(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial:
      return {"Interstitial ad", "Interstitial ad1 full screen content closed.",
              "Interstitial ad failed to open full screen content with error : ",
              "interstitial ad1 failed to load an ad with error : ", "Interstitial ad1 loaded with response : ", false};
    case FullScreenFormat::Rewarded:
      return {"Rewarded ad", "Rewarded ad full screen content closed.",
              "Rewarded ad failed to open full screen content with error : ",
              "Rewarded ad failed to load an ad with error : ", "Rewarded ad loaded with response : ", false};
    case FullScreenFormat::RewardedInterstitial:
      return {"Rewarded interstitial ad", "Rewarded interstitial ad full screen content closed.",
              "Rewarded interstitial ad failed to open full screen content with error : ",
              "rewarded interstitial ad failed to load an ad with error : ",
              "Rewarded interstitial ad loaded with response : ", true};
    // App-open leaves the switch for the return below it, so every path out of the function yields
    // a full set of texts.
    case FullScreenFormat::AppOpen:
      break;
  }
  return {"App open ad", "App open ad full screen content closed.",
          "App open ad failed to open full screen content with error : ",
          "app open ad failed to load an ad with error : ", "App open ad loaded with response : ", true};
}

}  // namespace

// Called by fullScreenLoaded once an ad has filled. The handlers hold copies of the texts and a
// weak handle to the facade, so they can still log after it is gone but touch its state only while
// it lives.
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
    // Interstitial and app-open requests carry no fail action, so for them the logged error is all
    // that happens.
    if (!live || !rewardedKind) return;
    if (format == FullScreenFormat::Rewarded) live->reloadRewardedLater();  // this ad is used up
    // Does nothing if the reward was already earned, because runSuccess has emptied failAction by
    // then.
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
        // Read by OnApplicationPause, which skips one app-open ad for it, so a player who has just
        // closed this ad does not meet another on coming back.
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

// The member is emptied before the call, so the caller hears of the failure once, and a new
// request started inside the action keeps the failAction it sets.
void MobAdsNetwork::failPendingRequest() {
  auto fail = std::exchange(failAction, nullptr);
  if (fail) fail();
}

void MobAdsNetwork::runSuccess() {
  failAction = nullptr;  // the request is over: a later failure of its ad tells nobody
  if (auto success = successAction) success();  // a copy: the action may start a new request
}

// The wait is taken before the doubling, so failures in a row wait 2, 4, 8, 16, 32 and then 60
// seconds: the step after 32 would be 64 and is cut to 60, where it stays. Raising the run number
// makes an earlier wait stale, so two failures close together do not lead to two reloads.
void MobAdsNetwork::reloadRewardedLater() {
  const float wait = rewardedRetrySeconds;
  rewardedRetrySeconds = std::min(rewardedRetrySeconds * 2, kLastRewardedRetrySeconds);
  StartCoroutine(reloadRewarded(self(), wait, ++rewardedRetryRun_));
}

// Real time: offers are open while game time is stopped.
eng::Sequence MobAdsNetwork::reloadRewarded(eng::Ref<MobAdsNetwork> self, float seconds, int run) {
  co_await eng::WaitReal(seconds);
  auto* live = self.get();
  // A wait started as run 3 gives up here if a newer failure or a filled load has since made the
  // count 4.
  if (!live || live->rewardedRetryRun_ != run) co_return;
  // Loading would destroy the held ad first, so one that can still be shown is left in place.
  if (live->rewardedAd && live->rewardedAd->canShowAd()) co_return;
  live->CreateAndLoadRewardedAd();
}

// Returns a reference to the member itself, so loadFullScreen can empty it and fullScreenLoaded
// can fill it without a switch of their own.
std::shared_ptr<FullScreenAd>& MobAdsNetwork::heldAd(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial: return interstitial1;
    case FullScreenFormat::Rewarded: return rewardedAd;
    case FullScreenFormat::RewardedInterstitial: return rewardedInterstitialAd;
    case FullScreenFormat::AppOpen: break;
  }
  return appOpenAd;
}

void MobAdsNetwork::loadFullScreen(FullScreenFormat format, const std::string& unit) {
  // From here until the answer arrives the format has no ad. The loaded flags keep their old value
  // meanwhile, which is why the show methods test the pointer as well as the flag.
  if (auto& held = heldAd(format)) {
    held->destroy();
    held.reset();
  }
  AdPlatform::primary().load(format, unit, CreateAdRequest(),
                             [facade = self(), format](std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error) {
                               auto* live = facade.get();
                               if (live) live->fullScreenLoaded(format, std::move(ad), error);
                             });
}

void MobAdsNetwork::fullScreenLoaded(FullScreenFormat format, std::shared_ptr<FullScreenAd> ad,
                                     const std::optional<std::string>& error) {
  const FormatWords words = wordsOf(format);
  // An ad that arrives together with an error counts as not filled and is not kept.
  const bool filled = ad && !error;
  if (format == FullScreenFormat::Interstitial || format == FullScreenFormat::Rewarded)
    if (!filled) isAdRunning = false;
  if (!filled) {
    eng::log::error(words.loadFailedLine + eng::log::quoted(error.value_or("")));
  } else {
    eng::log::info(words.loadedLine + (words.namesResponse ? eng::log::quoted(ad->responseInfo()) : std::string()));
    // Copied rather than moved, because the handlers are still to be attached through ad further
    // down.
    heldAd(format) = ad;
  }
  if (format == FullScreenFormat::Rewarded) {
    isRewardedAdLoaded = filled;
    if (!filled) {
      reloadRewardedLater();
      return;
    }
    // A fill starts the waits over at 2 seconds and, by raising the run number, ends a reload that
    // is still waiting.
    rewardedRetrySeconds = kFirstRewardedRetrySeconds;
    ++rewardedRetryRun_;
  }
  if (format == FullScreenFormat::RewardedInterstitial) isRewardedInterstitialAdLoaded = filled;
  if (filled) RegisterEventHandlers(*ad, format);
}

void MobAdsNetwork::RequestInterstitial1() { loadFullScreen(FullScreenFormat::Interstitial, AdUnit_Interstitial1); }

void MobAdsNetwork::ShowInterstitial(std::string placement) {
  if (!allowed(&RemoteAdSwitches::ReturnInterstitialState)) return;
  guarded([&] {
    // Stored before the show, since the closed handler reports it to analytics.
    InterstitialPostion = std::move(placement);
    if (interstitial1 && interstitial1->canShowAd()) {
      interstitial1->show(nullptr);
      return;
    }
    // The second network is only asked to load when it could not show. The primary ad is requested
    // either way, for the next call.
    if (!secondShows(InterstitialPlacementId)) LoadSecondInterstitial();
    RequestInterstitial1();
  });
}

void MobAdsNetwork::CreateAndLoadRewardedAd() { loadFullScreen(FullScreenFormat::Rewarded, AdUnit_Rewarded); }

// Tries the rewarded ad, then the rewarded interstitial if that format is in use, or else the
// second network, and calls fail only when nothing could be shown. The actions are kept in members
// because the outcome arrives later, from the ad's callbacks; a new request replaces those of the
// one before.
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
      // Passed by value, so the callee has its own copies before it writes the same members. It
      // also takes over the remaining fallback and the fail call, hence the return.
      ShowRewardedInterstitialAd(successAction, failAction);
      return;
    }
    if (secondShows(RewardedPlacementId)) return;
    if (auto failNow = failAction) failNow();  // a copy: the action may start a new request
    CreateAndLoadRewardedAd();
  });
}

// For callers with nothing to be told: the reward callback is empty, and an ad that is not ready
// is loaded but not shown when it arrives.
void MobAdsNetwork::ShowRewardedAd(std::string placement) {
  RewardedPostion = std::move(placement);
  guarded([this] {
    if (!rewardedAd || !rewardedAd->canShowAd()) CreateAndLoadRewardedAd();
    else rewardedAd->show([] {});
  });
}

void MobAdsNetwork::CreateAndLoadRewardedInterstitialAd() {
  loadFullScreen(FullScreenFormat::RewardedInterstitial, AdUnit_RewardedInterstitial);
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
    if (secondShows(RewardedPlacementId)) return;
    // Also the end of the road for a request handed over by ShowRewardedAd, whose caller is told
    // here that no ad came.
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

void MobAdsNetwork::LoadAppOpenAd() { loadFullScreen(FullScreenFormat::AppOpen, AdUnitAppOpen); }

void MobAdsNetwork::ShowAppOpenAd() {
  if (!allowed(&RemoteAdSwitches::ReturnAppOpenState)) return;
  if (appOpenAd && appOpenAd->canShowAd()) {
    eng::log::info("Showing app open ad.");
    appOpenAd->show(nullptr);
    return;
  }
  // The load only prepares for a later call; an ad that fills afterwards does not open by itself.
  eng::log::info("App open ad is not ready yet.");
  LoadAppOpenAd();
}

void MobAdsNetwork::OnApplicationPause(bool paused) {
  if (paused || !AppOpenRequiredOnPauseApp || isAdRunning) return;
  // Coming back from an ad that just closed is not a real return to the game. The flag is used up
  // here, so the first return shows nothing and the next one may show an app-open ad.
  if (isAdClosed) {
    isAdClosed = false;
    return;
  }
  if (!isAppOpenRunning) ShowAppOpenAd();
}
