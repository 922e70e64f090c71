/*
 * Carries a scene change from an empty bar to the loaded scene. The start step picks the caption
 * and banners from the ad-removal setting, the request's Stop_Ad flag and the network check. Each
 * update then advances the bar, asks once for the interstitial near the end and, with the bar
 * full, loads the requested scene once. Stop_Ad is cleared just before that load, so a skipped ad
 * holds for one change only.
 */
#include "shell/loading_controller.h"

#include <algorithm>

#include "ads/mob_ads_network.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/echo.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/pre_action.h"

namespace {
// 300 steps of 1/60 s do not add up to exactly 1 in floats; a bar this close is full.
constexpr float kFullMargin = 1e-4f;
}  // namespace

// The slider itself holds the progress; there is no second counter to keep in step with it.
float LoadingController::barValue() const { return LoadingBar ? LoadingBar->value() : 0.f; }

void LoadingController::setBarValue(float value) {
  if (LoadingBar) LoadingBar->setValue(value);
}

void LoadingController::Start() {
  // The art of the scene that follows is made ready while the bar fills.
  eng::Engine::current().expectScene(LoadingRequest::SceneName);
  ons = false;
  GameManager::ResumeGame();
  AdShown = false;
  setBarValue(0);
  if (PlayerPrefs::GetInt(pref_keys::RemoveADs) != 0) {
    DecideBanner();
    LoadingRequest::Stop_Ad = true;
    NotLoadAdText();
  } else if (LoadingRequest::Stop_Ad) {
    NotLoadAdText();
    DecideBanner();
  } else if (Larkspur::PreAction::CheckNetWork()) {
    LoadADText();
    DecideBanner();
  } else {
    NotLoadAdText();
  }
}

void LoadingController::Update() {
  float bar = barValue();
  if (bar < 1) {
    bar += eng::Engine::current().time().deltaTime * BarSpeed;
    // Snaps to exactly 1, because the load step below compares with ==.
    if (bar >= 1 - kFullMargin) bar = 1;
    setBarValue(std::min(bar, 1.f));
    bar = barValue();
  }
  auto* facade = MobAdsNetwork::instance.get();
  // Tested before the full-bar step, so a long frame that jumps from 0.95 to 1 still asks for the
  // ad, and Stop_Ad has not been cleared yet.
  if (bar >= ShowIntertisalAd_AT && !AdShown && !LoadingRequest::Stop_Ad) {
    AdShown = true;
    const std::string placement = LoadingRequest::CurrentSceneName + "_To_" + LoadingRequest::SceneName;
    if (facade) {
      facade->HideCustomBanner();
      facade->ShowInterstitial(placement);
    }
    Larkspur::Echo::EchoYellow(placement);
    eng::log::info("show interstitial ads");
    NotLoadAdText();
  }
  // ons keeps a further update from asking for the same load again.
  if (bar == 1 && !ons) {
    if (facade) facade->HideCustomBanner();
    LoadingRequest::Stop_Ad = false;
    GameManager::ResumeGame();
    eng::Engine::current().LoadScene(LoadingRequest::SceneName);
    ons = true;
  }
}

void LoadingController::OnDestroy() {
  if (auto* facade = MobAdsNetwork::instance.get()) facade->HideCustomBanner();
}

void LoadingController::DecideBanner() {
  if (auto* facade = MobAdsNetwork::instance.get()) {
    facade->ShowBanner();
    facade->ShowCustomBanner();
  }
}

void LoadingController::CloseAllBanner() {
  if (auto* facade = MobAdsNetwork::instance.get()) {
    facade->HideBanner();
    facade->HideCustomBanner();
  }
}

void LoadingController::LoadADText() {
  if (Loading_AdText) Loading_AdText->SetActive(true);
  if (Loading_Text) Loading_Text->SetActive(false);
}

void LoadingController::NotLoadAdText() {
  if (Loading_Text) Loading_Text->SetActive(true);
  if (Loading_AdText) Loading_AdText->SetActive(false);
}
