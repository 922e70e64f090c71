/*
 * Holds the steps both shops share: click feedback, the buy popup and the cash. Opening the popup
 * stops game time and closing it starts it again. Callers must ask canPay before pay, which
 * subtracts without a test.
 */
#include "unlocks/shop_purchase.h"

#include "engine/engine.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "shell/game_manager.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "ui/ui_controller.h"

namespace shop_purchase {

namespace {
constexpr int kLightHaptic = 1;
}

void click() {
  Larkspur::PreSounds::Play(kClickSound);
  Larkspur::PreVibration::VibrationType(kLightHaptic, false);
}

void openBuyPopup(const eng::Ref<eng::PopupAnimator>& buypopup) {
  eng::Engine::current().time().timeScale = 0;
  GameManager::Pause = true;
  if (auto* popup = buypopup.get()) popup->gameObject().SetActive(true);
}

void closeBuyPopup(const eng::Ref<eng::PopupAnimator>& buypopup) {
  click();
  // Restored before the null test, so a missing popup cannot leave time stopped.
  eng::Engine::current().time().timeScale = 1;
  auto* popup = buypopup.get();
  if (!popup) return;
  popup->PlayOutro(0, [buypopup] {
    if (auto* closed = buypopup.get()) closed->gameObject().SetActive(false);
  });
}

// The exact amount is enough: with 50 cash, a price of 50 passes and 51 does not.
bool canPay(int price) { return PlayerPrefs::GetInt(pref_keys::TotalCash) >= price; }

void pay(int price) {
  PlayerPrefs::SetInt(pref_keys::TotalCash, PlayerPrefs::GetInt(pref_keys::TotalCash) - price);
  // The live controller's figure drops by the same amount as the stored cash.
  if (auto* controller = UIController::instace.get()) controller->_currentScore -= price;
}

}  // namespace shop_purchase
