#include "ads/mob_ads_network.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

void MobAdsNetwork::Awake() {
  gameObject().DontDestroyOnLoad();
  if (instance && instance.get() != this) {
    eng::Destroy(&gameObject());
    return;
  }
  instance = eng::Ref<MobAdsNetwork>(this);
}

void MobAdsNetwork::Start() {
  if (instance.get() != this) return;  // a copy that is on its way out
  InitializeConsentBasedAds();
}

bool MobAdsNetwork::consentAllowsAds() const {
  const auto status = _consentController->status();
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void MobAdsNetwork::InitializeConsentBasedAds() {
  if (consentAllowsAds()) InitializeAds();
  InitializeAdsConsent();
}

void MobAdsNetwork::InitializeAdsConsent() {
  eng::Ref<MobAdsNetwork> self(this);
  _consentController->gather([self](std::optional<std::string> error) {
    auto* facade = self.get();
    if (!facade) return;
    if (error) {
      eng::log::error("Failed to gather consent with error: " + *error);
      PlayerPrefs::SetInt(pref_keys::Consent, 0);
    } else {
      eng::log::info("Consent information updated");
    }
    if (facade->consentAllowsAds()) {
      facade->InitializeAds();
    } else {
      facade->StartCoroutine(LoadSceneWithoutAds());
    }
  });
}

void MobAdsNetwork::InitializeAds() {
  if (adsInitializedThisLaunch) return;
  adsInitializedThisLaunch = true;
  initialized = true;
  StartCoroutine(LoadMainMenu());
}

eng::Sequence MobAdsNetwork::LoadMainMenu() { return openFirstScene(); }
eng::Sequence MobAdsNetwork::LoadSceneWithoutAds() { return openFirstScene(); }

eng::Sequence MobAdsNetwork::openFirstScene() {
  co_await eng::WaitReal(2);
  if (auto* facade = instance.get()) facade->ShowAppOpenAd();
  co_await eng::WaitReal(1);
  eng::Engine::current().LoadScene(PlayerPrefs::GetInt(pref_keys::firstentry) == 1 ? "7_Starting Tutorial" : "2_Main Menu");
}

void MobAdsNetwork::ShowAppOpenAd() {}
void MobAdsNetwork::ShowBanner() { statusBannerB1 = BannerStatus::Show; }
void MobAdsNetwork::HideBanner() { statusBannerB1 = BannerStatus::Hide; }
void MobAdsNetwork::ShowCustomBanner() { statusCustomBanner = BannerStatus::Show; }
void MobAdsNetwork::HideCustomBanner() { statusCustomBanner = BannerStatus::Hide; }
void MobAdsNetwork::ShowInterstitial(std::string placement) { InterstitialPostion = std::move(placement); }

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail, std::string placement) {
  successAction = std::move(success);
  failAction = std::move(fail);
  RewardedPostion = std::move(placement);
  // No rewarded source is connected yet: nothing is loaded, so the caller hears at once.
  if (auto failNow = failAction) failNow();  // a copy: the action may start a new request
}

void MobAdsNetwork::RateUs() {
  if (PackageName.empty()) {
    eng::log::error("RateUs: PackageName is not set; nothing opened");
    return;
  }
  Device::current().openURL("market://details?id=" + PackageName);
}
