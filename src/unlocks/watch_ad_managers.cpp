/*
 * Unlocks dress-up items and foods for a watched ad, with one stored text per position as the
 * lasting state. Start turns those texts into overlays or record flags. A tap stores its position
 * in ClickOnItem, and reward() later unlocks that position, so the index must be set before the ad
 * is requested: reward() takes no argument.
 */
#include "unlocks/watch_ad_managers.h"

#include "analytics/analytics_events.h"
#include "platform/player_prefs.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/singleton.h"
#include "ui/ui_controller.h"
#include "unlocks/food_table.h"
#include "unlocks/unlocked_foods_all_foods.h"

namespace {

constexpr const char* kLocked = "Lock";
constexpr const char* kUnlocked = "UnLock";
constexpr int kRewardSound = 2;
constexpr int kMediumHaptic = 2;

// Reads the key of one item, creating it locked when missing.
bool lockedAt(const std::string& prefix, int position) {
  // Prefix and position are simply joined: "Cloth" and 0 give "Cloth0".
  const std::string key = prefix + std::to_string(position);
  if (!PlayerPrefs::HasKey(key)) {
    PlayerPrefs::SetString(key, kLocked);
    return true;
  }
  return PlayerPrefs::GetString(key) == kLocked;
}

// Null for a position outside the list as well as for an empty reference, so callers need one test
// for both.
template <class T>
T* at(const std::vector<eng::Ref<T>>& items, int position) {
  if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
  return items[position].get();
}

}  // namespace

// ---- clothes ----

void WatchAdManager_Cloth::Start() {
  // With locking off the keys are neither read nor created, so stored states are kept for when it
  // is on again.
  if (!LockToItems) {
    for (auto& overlay : LockItems)
      if (auto* lock = overlay.get()) lock->SetActive(false);
    return;
  }
  for (LockActive = 0; LockActive < static_cast<int>(LockItems.size()); ++LockActive) {
    const bool locked = lockedAt(SelectionSeceneName, LockActive);
    if (auto* lock = LockItems[LockActive].get()) lock->SetActive(locked);
  }
}

void WatchAdManager_Cloth::OpenWatchPopup(int i) {
  // Buttons count from 1, keys and overlays from 0: button 3 stores position 2.
  ClickOnItem = i - 1;
  RewardedOfferOwner::OpenWatchPopup();
}

void WatchAdManager_Cloth::reward() {
  Larkspur::PreSounds::Play(kRewardSound);
  Larkspur::PreVibration::VibrationType(kMediumHaptic, false);
  // This text is what keeps the overlay hidden at the next Start; the SetActive below only updates
  // the current scene.
  PlayerPrefs::SetString(SelectionSeceneName + std::to_string(ClickOnItem), kUnlocked);
  Larkspur::Singleton<AnalyticsEvents>::Instance()->DressUpUnlock(std::to_string(ClickOnItem));
  if (auto* lock = at(LockItems, ClickOnItem)) lock->SetActive(false);
  CloseWatchPopup();
}

// ---- foods ----

std::optional<int> WatchAdManager_Items::FoodOf(int position) { return content::nthFood(content::FoodUnlock::Video, position); }

void WatchAdManager_Items::Start() {
  // With LockToItems clear, the && skips lockedAt, so no key is created and every food here is
  // marked owned.
  for (LockActive = 0; LockActive < static_cast<int>(LockItems.size()); ++LockActive)
    markRecords(LockActive, LockToItems && lockedAt(SelectionSeceneName, LockActive));
}

// Sets isWatchad and isOwned as opposites in both lists. A record missing from one list doesn't
// stop the other from being updated.
void WatchAdManager_Items::markRecords(int position, bool locked) {
  for (auto* list : {&LockItems, &LockItems2}) {
    auto* record = at(*list, position);
    if (!record) continue;
    record->isWatchad = locked;
    record->isOwned = !locked;
    if (auto* badge = record->WatchadState.get()) badge->SetActive(locked);
    if (auto* badge = record->OwnedState.get()) badge->SetActive(!locked);
  }
}

void WatchAdManager_Items::SetClickIndex(int i) { ClickOnItem = i - 1; }

void WatchAdManager_Items::reward() {
  Larkspur::PreSounds::Play(kRewardSound);
  if (auto* controller = UIController::instace.get()) controller->Close_ItemInfo();
  // A position without a video food adds nothing to the list.
  if (const auto food = FoodOf(ClickOnItem)) Larkspur::Singleton<AllFoods>::Instance()->updateFoodList(*food);
  Larkspur::PreVibration::VibrationType(kMediumHaptic, false);
  PlayerPrefs::SetString(SelectionSeceneName + std::to_string(ClickOnItem), kUnlocked);
  markRecords(ClickOnItem, false);
  CloseWatchPopup();
  Larkspur::Singleton<AnalyticsEvents>::Instance()->FoodUnlock(std::to_string(ClickOnItem));
}
