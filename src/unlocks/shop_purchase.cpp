/*
 * Holds the game while a buy popup is open and takes the price from the stored cash. pay()
 * subtracts without a check, so callers ask canPay() first.
 */
#include "unlocks/shop_purchase.h"

#include "engine/engine.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/close_and_hide.h"
#include "toolkit/game_manager.h"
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
  GameManager::PauseGame();
  if (auto* popup = buypopup.get()) popup->gameObject().SetActive(true);
}

void closeBuyPopup(const eng::Ref<eng::PopupAnimator>& buypopup) {
  click();
  eng::Engine::current().time().timeScale = 1;
  CloseAndHide(buypopup);
}

// Exactly enough is enough: 300 in cash buys a 300 item and leaves 0.
bool canPay(int price) { return PlayerPrefs::GetInt(pref_keys::TotalCash) >= price; }

void pay(int price) {
  PlayerPrefs::SetInt(pref_keys::TotalCash, PlayerPrefs::GetInt(pref_keys::TotalCash) - price);
  // The counter is a separate number, so it drops by the same price; without a controller only the
  // stored cash changes.
  if (auto* controller = UIController::instace.get()) controller->_currentScore -= price;
}

}  // namespace shop_purchase
