// The facade as the second network's listener, and that network's placements.
#include "ads/mob_ads_calls.h"
#include "ads/mob_ads_network.h"
#include "platform/analytics_client.h"

using mob_ads::guarded;
using mob_ads::kInterstitialType;
using mob_ads::kRewardType;

void MobAdsNetwork::LoadSecondInterstitial() { AdPlatform::second().load(InterstitialPlacementId, listener()); }
void MobAdsNetwork::LoadSecondRewarded() { AdPlatform::second().load(RewardedPlacementId, listener()); }

void MobAdsNetwork::ShowSecondInterstitial() {
  guarded([this] { secondShows(InterstitialPlacementId); });
}

bool MobAdsNetwork::secondShows(const std::string& placement) {
  if (!AdPlatform::second().isInitialized()) return false;
  isAdClosed = true;
  AdPlatform::second().show(placement, listener());
  return true;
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
