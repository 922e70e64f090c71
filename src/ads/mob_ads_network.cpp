/*
 * Brings the ad facade to life and leads from the splash to the first scene. Awake claims the
 * shared instance, Start asks for consent, and consent decides whether the ad services start; with
 * or without ads, the same sequence then opens the first scene. The static flags outlive any one
 * object, so a start-up scene that comes again neither starts the services twice nor opens the
 * first scene twice at once. Answers from the ad services reach the facade through weak handles.
 */
#include "ads/mob_ads_network.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

// ---- creation and start ----

void MobAdsNetwork::Awake() {
  gameObject().DontDestroyOnLoad();
  if (auto* live = instance.get(); live && live != this) {
    // The start-up scene came again in the same launch (the scene flow started anew without a
    // kill): the facade that lives on opens the first scene again, or the splash would stay.
    if (!firstSceneDue) {
      firstSceneDue = true;
      // Run on the surviving facade, because this copy is destroyed just below.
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
  // A duplicate being destroyed must not cut off the pause handler of the facade that lives on.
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
  // Consent that already holds starts the ads without waiting for the answer below; the second
  // call that answer may make stops at adsInitializedThisLaunch.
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
    // The status decides, not the error: a failed update with consent still in place starts the
    // ads.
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
  // Does not wait for InitComplete, so a network that never answers cannot hold the player on the
  // splash.
  StartCoroutine(LoadMainMenu());
}

void MobAdsNetwork::InitComplete() {
  // The handle is tested again inside, since the facade may go before the main thread gets to
  // this.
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
  // Asked once for the preparation and again about three seconds later for the load, so the
  // preference as it stands then decides.
  const auto firstScene = [] { return PlayerPrefs::GetInt(pref_keys::firstentry) == 1 ? "7_Starting Tutorial" : "2_Main Menu"; };
  // The splash stands still meanwhile: time to get the first scene's art ready.
  eng::Engine::current().expectScene(firstScene());
  co_await eng::WaitReal(2);
  if (auto* facade = instance.get()) facade->ShowAppOpenAd();
  co_await eng::WaitReal(1);
  eng::Engine::current().LoadScene(firstScene());
  // Lowered only after the load is asked for, so a copy waking earlier sees the opening under way
  // and starts no second one.
  firstSceneDue = false;
}

// ---- rate-us ----

void MobAdsNetwork::RateUs(std::function<void()> opened) {
  if (Device::current().openURL("market://details?id=" + PackageName) && opened) opened();
}
