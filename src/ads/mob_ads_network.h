#pragma once
// The game's single point of contact with advertising. Created in the start-up scene, it
// survives every scene change; the first one created wins. It gathers consent, initialises the
// ad services once per launch and starts the start-up sequence that opens the first scene.
//
// No ad service is connected yet: show requests are accepted and show nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/sequence.h"
#include "platform/ad_consent.h"

class MobAdsNetwork : public eng::Component {
 public:
  enum class BannerStatus { Show = 0, Hide = 1 };

  static inline eng::Ref<MobAdsNetwork> instance;
  // The ad services start at most once per launch (a launch is one process).
  static inline bool adsInitializedThisLaunch = false;

  // Settings
  std::string PackageName;
  BannerStatus statusBannerB1 = BannerStatus::Show;
  BannerStatus statusBannerB2 = BannerStatus::Show;
  BannerStatus statusCustomBanner = BannerStatus::Show;
  std::string InterstitialPostion;
  std::string RewardedPostion;
  // The consent step of the start-up scene; the desktop default needs no consent.
  std::shared_ptr<ConsentGatherer> _consentController = std::make_shared<ConsentGatherer>();

  bool initialized = false;
  // The caller's actions of the current rewarded request.
  std::function<void()> successAction;
  std::function<void()> failAction;

  void Awake() override;
  void Start() override;

  void InitializeConsentBasedAds();
  void InitializeAdsConsent();
  void InitializeAds();

  void ShowAppOpenAd();
  void ShowBanner();
  void HideBanner();
  void ShowCustomBanner();
  void HideCustomBanner();
  void ShowInterstitial(std::string placement);
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail, std::string placement);
  // Opens the game's page in the store for rating.
  void RateUs();

  // The two start-up sequences: identical steps, started by consent (see InitializeAds).
  static eng::Sequence LoadMainMenu();
  static eng::Sequence LoadSceneWithoutAds();

 private:
  static eng::Sequence openFirstScene();
  bool consentAllowsAds() const;
};
