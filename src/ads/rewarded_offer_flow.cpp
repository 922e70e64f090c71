/*
 * Takes a reward-for-an-ad offer from its popup to the ad facade and back. Opening pauses the
 * game, a request hands both outcomes to the facade as callbacks, and closing sets the time scale
 * to 1 again.
 */
#include "ads/rewarded_offer_flow.h"

#include <utility>

#include "ads/mob_ads_network.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "toolkit/close_and_hide.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"

namespace {

constexpr int kClickSound = 0;
constexpr int kLightHaptic = 1;

void clickFeedback() {
  Larkspur::PreSounds::Play(kClickSound);
  Larkspur::PreVibration::VibrationType(kLightHaptic, false);
}

}  // namespace

void RewardedOfferFlow::OpenWatchPopup(const eng::Ref<eng::PopupAnimator>& watchgpopup) {
  clickFeedback();
  GameManager::PauseGame();
  if (auto* popup = watchgpopup.get()) popup->gameObject().SetActive(true);
}

void RewardedOfferFlow::requestAd(std::function<void()> success, std::function<void()> fail,
                                  const std::string& placement) {
  clickFeedback();
  auto* facade = MobAdsNetwork::instance.get();
  if (!facade) {
    // A scene opened without the start-up scene has no facade, so no ad can be shown.
    eng::log::error("no ad facade for the rewarded ad of " + placement);
    // The failure answer comes from here too, so the offer is not left waiting when there is
    // nobody to ask.
    if (fail) fail();
    return;
  }
  facade->ShowRewardedAd(std::move(success), std::move(fail), placement);
}

// The steps are taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the wait.
eng::Sequence RewardedOfferFlow::WaitCor(std::function<void()> rewardSteps) {
  co_await eng::EndOfFrame();
  if (rewardSteps) rewardSteps();
}

void RewardedOfferFlow::CloseWatchPopup(const eng::Ref<eng::PopupAnimator>& watchgpopup) {
  Larkspur::PreSounds::Play(kClickSound);
  eng::Engine::current().time().timeScale = 1;
  Larkspur::PreVibration::VibrationType(kLightHaptic, false);
  CloseAndHide(watchgpopup);
}
