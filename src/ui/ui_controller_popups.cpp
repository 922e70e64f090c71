// The popup rule: opening stops game time (except the rate-us prompt) and raises the pause
// flag, closing restarts both; in the main menu the bars a popup covers go away meanwhile.
#include <string>

#include "engine/log.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/singleton.h"
#include "ui/tutorial_handle.h"
#include "ui/ui_controller.h"

// Animates only; game time and the pause flag are handled in openPopup. A null Popup returns at
// once and its action never runs, so callers must not hang needed work on the action of a popup
// the scene may lack.
void UIController::OpenPopupAnimation(eng::PopupAnimator* Popup, std::function<void()> action) {
  if (!Popup) return;
  Popup->PlayIntro(0, [action = std::move(action)] {
    if (action) action();
  });
}

// As with opening, a null Popup drops the action too. WanttoOff switches the object off only once
// the outro has ended. The callback holds a Ref, not the raw pointer, since the popup may be gone
// by then; the action still runs in that case.
void UIController::ClosePopupAnimation(eng::PopupAnimator* Popup, bool WanttoOff, std::function<void()> action) {
  if (!Popup) return;
  eng::Ref<eng::PopupAnimator> popup(Popup);
  Popup->PlayOutro(0, [popup, WanttoOff, action = std::move(action)] {
    if (WanttoOff)
      if (auto* live = popup.get()) live->gameObject().SetActive(false);
    if (action) action();
  });
}

// Bars the scene leaves empty arrive as null, so the action must accept null, as both animation
// helpers do. IsMainMenu is read at each call: if it changes between a popup's opening and
// closing, the two calls treat the bars differently.
void UIController::forEachBar(Bars bars, const std::function<void(eng::PopupAnimator*)>& action) {
  if (!IsMainMenu || bars == Bars::None) return;
  action(MainMenuBar.get());
  action(Takeoder_Ui.get());
  // Three leaves out only the cash bar, which therefore stays on screen over the shop and the
  // wardrobe.
  if (bars == Bars::Four) action(CashBar_Ui.get());
  action(ProgressBar_Ui.get());
}

// Moves the bars alone and leaves open popups as they are. WanttoOff is false, so the bars stay
// active after their outro.
void UIController::CloseAll() {
  forEachBar(Bars::Four, [this](eng::PopupAnimator* bar) { ClosePopupAnimation(bar, false, {}); });
}

void UIController::OpenAll() {
  forEachBar(Bars::Four, [this](eng::PopupAnimator* bar) { OpenPopupAnimation(bar, {}); });
}

// A popup the scene does not have would stop the game with nothing on screen to close it.
void UIController::openPopup(const eng::Ref<eng::PopupAnimator>& popup, const char* name, PopupOpen steps) {
  if (!popup) {
    eng::log::error(std::string("UIController.") + name + ": this scene has no such popup");
    return;
  }
  Larkspur::PreVibration::VibrationType(steps.haptic, false);
  play(steps.sound);
  // Either branch raises the pause flag; only the first also stops game time.
  if (steps.stopsTime) GameManager::PauseGame();
  else GameManager::Pause = true;
  popup->Show();
  if (steps.shown) steps.shown();
  forEachBar(steps.bars, [this](eng::PopupAnimator* bar) { ClosePopupAnimation(bar, false, {}); });
}

void UIController::closePopup(const eng::Ref<eng::PopupAnimator>& popup, const char* name, PopupClose steps) {
  if (!popup) {
    eng::log::error(std::string("UIController.") + name + ": this scene has no such popup");
    return;
  }
  // Runs at the start of the closing, while the outro has yet to play. It is unconditional, so it
  // also lowers the flag that the rate-us prompt raised without stopping time.
  GameManager::ResumeGame();
  Larkspur::PreVibration::VibrationType(1, false);
  play(steps.sound);
  ClosePopupAnimation(popup.get(), true, {});
  forEachBar(steps.bars, [this](eng::PopupAnimator* bar) { OpenPopupAnimation(bar, {}); });
}

void UIController::Open_Setting() { openPopup(Setting_PopUp, "Open_Setting", {}); }
void UIController::Close_Setting() { closePopup(Setting_PopUp, "Close_Setting", {}); }

void UIController::Open_Exit() { openPopup(Exit_PopUp, "Open_Exit", {}); }
void UIController::Close_Exiit() { closePopup(Exit_PopUp, "Close_Exiit", {}); }

void UIController::Open_RateUs() { openPopup(RateUs_PopUp, "Open_RateUs", {.stopsTime = false}); }
void UIController::Close_RateUs() { closePopup(RateUs_PopUp, "Close_RateUs", {}); }

void UIController::Open_PrivayPopup() { openPopup(Privacy_PopUp, "Open_PrivayPopup", {}); }
void UIController::Close_Privacy() { closePopup(Privacy_PopUp, "Close_Privacy", {}); }

void UIController::Open_DressPopup() {
  // Designated initializers must keep the field order of PopupOpen; fields left out keep their
  // defaults, here haptic 1 and stopped time. An unset DressShown is skipped.
  openPopup(Dressup_PopUp, "Open_DressPopup", {.sound = 17, .bars = Bars::Three, .shown = DressShown});
}
void UIController::Close_Dress() { closePopup(Dressup_PopUp, "Close_Dress", {.sound = 16, .bars = Bars::Three}); }

void UIController::Open_CustmerReviePopup() { openPopup(CustumerReview_PopUp, "Open_CustmerReviePopup", {}); }
void UIController::Close_CustumerRevie() { closePopup(CustumerReview_PopUp, "Close_CustumerRevie", {}); }

// The tutorial numbers form a chain: shop 0 to 1, item info 1 to 2, the buy popup 2 to 3, the
// purchase 3 to 4, leaving the shop 4 to 5, the order 5 to 6. Changing one number means changing
// its neighbour, and two of them live in ItemInfoManager.
void UIController::Open_ShopPopup() {
  tutorialHit(0, 1);
  openPopup(Shop_PopUp, "Open_ShopPopup", {.bars = Bars::Three});
}
void UIController::Close_Shop() {
  tutorialHit(4, 5);
  closePopup(Shop_PopUp, "Close_Shop", {.bars = Bars::Three});
}

void UIController::Open_Iteminfo() {
  tutorialHit(1, 2);
  // None here and in the close leaves the bars as they were; closing with Four would bring them
  // back over a shop that is still open.
  openPopup(ItemInfo_PopUp, "Open_Iteminfo", {.bars = Bars::None});
}
void UIController::Close_ItemInfo() { closePopup(ItemInfo_PopUp, "Close_ItemInfo", {.bars = Bars::None}); }

void UIController::Open_Oder() {
  tutorialHit(5, 6);
  openPopup(Order_PopUp, "Open_Oder", {.sound = 13});
}

// While the pointer tutorial runs, the pointer of step `from` gives way to that of step `to`.
void UIController::tutorialHit(int from, int to) {
  Larkspur::Singleton<TutorialHandle>::Instance()->HitTutorial(from, true, to, false);
}
// kSilent drops only the sound; the haptic still plays.
void UIController::Close_Order() { closePopup(Order_PopUp, "Close_Order", {.sound = kSilent}); }

void UIController::Open_Intemunlock() {
  openPopup(ItemUnlock_PopUp, "Open_Intemunlock", {.sound = 5, .haptic = 2, .bars = Bars::None});
}
void UIController::Close_ItemUnlock() { closePopup(ItemUnlock_PopUp, "Close_ItemUnlock", {.bars = Bars::None}); }

void UIController::Open_IngredentPopup() {
  // The order popup goes through the bare animation rather than closePopup, which would restart
  // game time and bring the bars back just before the next popup opens.
  ClosePopupAnimation(Order_PopUp.get(), true, {});
  openPopup(IngredentPopup_PopUp, "Open_IngredentPopup", {.sound = 13});
}
// Leaving the gathering popup goes back to the main menu as it was before the order was opened:
// the order stays and the bars come back.
void UIController::Close_IngredentPopup() {
  // Must come before closePopup: forEachBar tests IsMainMenu, and with the value an accepted order
  // leaves, the bars would stay away.
  IsMainMenu = mainMenuScene_;
  closePopup(IngredentPopup_PopUp, "Close_IngredentPopup", {});
}

void UIController::Open_Requrement() { openPopup(Requirement_PopUp, "Open_Requrement", {.bars = Bars::None}); }
void UIController::Close_Requirement() {
  closePopup(Requirement_PopUp, "Close_Requirement", {.bars = Bars::None});
}
