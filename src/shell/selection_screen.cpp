/*
 * Keeps each item's lock state in the player preferences and mirrors it in the overlays. Start
 * writes missing keys as locked and sets the overlays from the stored values. Opening the watch
 * popup records the item number, and GetReward uses that number to store the unlock, so the popup
 * must be opened for an item before its reward arrives. The other handlers mostly store a chosen
 * number or give feedback.
 */
#include "shell/selection_screen.h"

#include "ads/rewarded_offer_flow.h"
#include "engine/log.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"

namespace {

// These strings are stored on the device. Start treats a stored value other than kLocked as
// unlocked, so changing that word would open items already saved as locked.
constexpr const char* kLocked = "Lock";
constexpr const char* kUnlocked = "UnLock";
constexpr int kClick = 0;
constexpr int kSelect = 1;

// A negative sound number skips the sound and keeps the vibration.
void feedback(int sound, int haptic) {
  if (sound >= 0) Larkspur::PreSounds::Play(sound);
  Larkspur::PreVibration::VibrationType(haptic, false);
}

}  // namespace

void SelectionScreen::Start() {
  auto& device = Device::current();
  if (auto* gallery = gallerybtn.get())
    gallery->SetActive(device.hasPermission(kWriteStorage) || device.hasPermission(kReadImages));
  once = false;
  // With locking off, the overlays are hidden and no lock key is read or written.
  if (!LockToItems) {
    for (auto& lock : LockItems)
      if (auto* overlay = lock.get()) overlay->SetActive(false);
    return;
  }
  LockActive = 1;
  LockActive2 = 1;
  for (auto& lock : LockItems) {
    // Keys count from 1 while the list counts from 0: LockItems[0] uses the name followed by "1".
    const std::string key = SelectionSeceneName + std::to_string(LockActive);
    bool locked = true;
    if (PlayerPrefs::HasKey(key)) locked = PlayerPrefs::GetString(key) == kLocked;
    else PlayerPrefs::SetString(key, kLocked);
    if (auto* overlay = lock.get()) overlay->SetActive(locked);
    ++LockActive;
  }
  for (std::size_t b = 0; b < Btns.size(); ++b) {
    const std::string key = SelectionSeceneName + "cr" + std::to_string(LockActive2);
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, kLocked);
    ++LockActive2;
  }
}

void SelectionScreen::Open_WatchPopUP(int i) {
  eng::log::info("click");
  ClickOnItem = i;
  feedback(kClick, 1);
  GameManager::Pause = true;
  if (auto* popup = WatchADPOpUp.get()) popup->SetActive(true);
}

void SelectionScreen::Close_WatchPopUp() {
  feedback(kClick, 1);
  if (auto* popup = WatchADPOpUp.get()) Larkspur::PreAction::Close(*popup);
}

void SelectionScreen::YesWantToWAtchAD() { RewardedOfferFlow::WatchAd(*this, Placement); }

void SelectionScreen::GetReward() {
  Larkspur::PreVibration::VibrationType(2, false);
  PlayerPrefs::SetString(SelectionSeceneName + std::to_string(ClickOnItem), kUnlocked);
  // For ClickOnItem 3 the key ends in "3" and the overlay is LockItems[2]. A number outside the
  // list still has its key written; only the overlay step is skipped.
  const int position = ClickOnItem - 1;
  if (position >= 0 && position < static_cast<int>(LockItems.size()))
    if (auto* overlay = LockItems[position].get()) overlay->SetActive(false);
  Close_WatchPopUp();
}

void SelectionScreen::FailedTogetReward() {
  if (auto* popup = WatchADPOpUp.get()) Larkspur::PreAction::Close(*popup);
  if (auto* popup = WarrningPop.get()) Larkspur::PreAction::Open(*popup);
  StartCoroutine(warning());
}

eng::Sequence SelectionScreen::warning() {
  // Waits in real time, so stopped game time does not hold the warning. The popup is looked up
  // again afterwards, since it may have gone meanwhile.
  co_await eng::WaitReal(kWarningSeconds);
  if (auto* popup = WarrningPop.get()) Larkspur::PreAction::Close(*popup);
}

void SelectionScreen::MaleLoadScene(int i) {
  PlayerPrefs::SetInt(pref_keys::males, i);
  feedback(kSelect, 1);
  // The upper bound is exclusive, so this logs 5 to 8; the number is not used further.
  eng::log::info("scene number " + std::to_string(Larkspur::PreAction::Random(5, 9)));
}

void SelectionScreen::FemaleLoadScene() { feedback(kSelect, 1); }

void SelectionScreen::LoadCircleScene(int i) {
  GameManager::ResumeGame();
  feedback(kSelect, 2);
  PlayerPrefs::SetInt(pref_keys::circle, i);
}

void SelectionScreen::SetCharacterNumber(int i) { PlayerPrefs::SetInt(pref_keys::chnumber, i); }
void SelectionScreen::SetLevelNumber(int i) { PlayerPrefs::SetInt(pref_keys::locknumber, i); }

void SelectionScreen::LoadScene(int) {
  // After the first press, later ones do nothing until Start clears the flag.
  if (once) return;
  GameManager::ResumeGame();
  feedback(kSelect, 1);
  once = true;
}

void SelectionScreen::SendEvent(int) {}
