/*
 * Keeps the unlocked foods in memory and in storage, and shows each unlock announcement once.
 * Start loads or creates the list and sets missing announcement keys to 1, which means due;
 * announcing acts on a 1 and leaves 0 behind. An unlock writes the whole in-memory list back, so
 * Start has to load it first, or the stored foods would be replaced by the scene's initial ones.
 */
#include "unlocks/unlocked_foods_all_foods.h"

#include <string>

#include "engine/log.h"
#include "platform/list_record.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "ui/ui_controller.h"

void AllFoods::Start() {
  loadOrCreateFoodList();
  // Only missing keys are written: a 0 from an announcement already shown survives every later
  // start.
  for (int i = 0; i < static_cast<int>(Foods.size()); ++i)
    if (!PlayerPrefs::HasKey(pref_keys::foodintro(i))) PlayerPrefs::SetInt(pref_keys::foodintro(i), 1);
  for (int i = 0; i < static_cast<int>(Cloths.size()); ++i)
    if (!PlayerPrefs::HasKey(pref_keys::clothsintro(i))) PlayerPrefs::SetInt(pref_keys::clothsintro(i), 1);
}

void AllFoods::loadOrCreateFoodList() {
  if (PlayerPrefs::HasKey(pref_keys::foodlist)) {
    const std::string stored = PlayerPrefs::GetString(pref_keys::foodlist);
    if (auto list = list_record::decodeIntList(stored)) {
      foodIndex = std::move(*list);
      return;
    }
    // Without a readable list no order could draw its foods; the initial list lets this run go
    // on, and the stored text stays for whoever can mend it until an unlock writes the list.
    eng::log::error("foodlist is not a list of foods (" + eng::log::quoted(stored) +
                    "); this run uses the initial list and leaves the stored one as it is");
    return;
  }
  PlayerPrefs::SetIntList(pref_keys::foodlist, foodIndex);
}

// Decodes the stored text on each call, so it also works without an AllFoods object. If the text
// can't be decoded and there is no instance, the result is empty.
std::vector<int> AllFoods::UnlockedFoods() {
  if (auto stored = list_record::decodeIntList(PlayerPrefs::GetString(pref_keys::foodlist))) return std::move(*stored);
  if (auto* foods = Instance()) return foods->foodIndex;
  return {};
}

// With foodIndex {0, 1, 2}, unlocking 5 stores {0, 1, 2, 5}.
void AllFoods::updateFoodList(int idex) {
  foodIndex.push_back(idex);
  PlayerPrefs::SetIntList(pref_keys::foodlist, foodIndex);
}

void AllFoods::SetFood(int i) {
  eng::log::info("index " + std::to_string(i));
  announce(Foods, i, pref_keys::foodintro(i), true);
}

void AllFoods::SetCloth(int i) { announce(Cloths, i, pref_keys::clothsintro(i), false); }

void AllFoods::announce(std::vector<eng::Ref<eng::GameObject>>& pictures, int i, const std::string& introKey,
                        bool trace) {
  if (PlayerPrefs::GetInt(introKey) != 1) return;
  if (trace) eng::log::info("enter");
  // A key left by a store with more items than this scene has pictures for.
  if (i < 0 || i >= static_cast<int>(pictures.size()) || !pictures[i]) {
    eng::log::error(introKey + " is due but the unlock popup has no picture " + std::to_string(i));
    return;
  }
  auto* controller = UIController::instace.get();
  if (!controller) {
    eng::log::error(introKey + " is due but this scene has no screen controller to show it");
    return;
  }
  // Foods and clothes share one popup, so both lists are cleared; otherwise the picture of an
  // earlier announcement would show beside the new one.
  for (auto* list : {&Foods, &Cloths})
    for (auto& picture : *list)
      if (picture) picture->SetActive(false);
  pictures[i]->SetActive(true);
  if (trace) eng::log::info("enter2");
  controller->Open_Intemunlock();
  if (trace) eng::log::info("enter3");
  // Cleared only after the popup was opened; the early returns above leave the key at 1, so a
  // later call tries again.
  PlayerPrefs::SetInt(introKey, 0);
  if (trace) eng::log::info("enter4");
}
