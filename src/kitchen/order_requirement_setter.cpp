/*
 * Draws an order's spice level and three different unlocked foods, stores them, and shows the
 * foods as one picture per slot. SetRequirment makes and stores a new requirement, while
 * LoadRequirement reads the stored one back; both display through showSpiceLevel and showChoice.
 * choiceIndex carries the foods in slot order to showChoice, which checks each identifier against
 * this scene's picture lists before using it as an index.
 */
#include "kitchen/order_requirement_setter.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "unlocks/unlocked_foods_all_foods.h"

namespace {

constexpr std::size_t kRequiredFoods = 3;

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Cut as a quoted stored value is, so a huge list costs one short line.
std::string joined(const std::vector<int>& list) {
  std::string text;
  for (int value : list) {
    if (text.size() > eng::log::kQuotedCharacters) return text + ", ... (" + std::to_string(list.size()) + " in all)";
    text += (text.empty() ? "" : ", ") + std::to_string(value);
  }
  return text;
}

}  // namespace

void ReqirmentSetter::Start() {
  if (LoadRequirmentatStart) LoadRequirement();
}

int ReqirmentSetter::foodKinds() const {
  // The shortest list sets the limit, so an accepted food has an entry in all three slots: with
  // lengths 8, 8 and 7, food 7 is refused.
  return static_cast<int>(std::min({Req1.size(), Req2.size(), Req3.size()}));
}

bool ReqirmentSetter::isFoodKind(int food) const { return food >= 0 && food < foodKinds(); }

void ReqirmentSetter::SetRequirment() {
  // The upper bound is exclusive, so this draws 1, 2 or 3.
  SpiceLevel = eng::random::range(1, 4);
  PlayerPrefs::SetInt(pref_keys::SpiceLevel, SpiceLevel);
  showSpiceLevel();

  choiceIndex.clear();
  indexList.clear();
  std::vector<int> skipped;
  for (int food : AllFoods::UnlockedFoods()) {
    if (isFoodKind(food))
      indexList.push_back(food);
    else
      skipped.push_back(food);
  }
  if (!skipped.empty())
    eng::log::error("\"foodlist\" names foods this scene does not have, left out: " + joined(skipped));

  // The draw below needs three different foods to finish; with fewer it would never end.
  const std::set<int> different(indexList.begin(), indexList.end());
  if (different.size() < kRequiredFoods) {
    eng::log::warning("fewer than three different unlocked foods: no requirement drawn");
    return;
  }

  // indexList may hold a food twice, which only gives it more chances: in 4, 4, 7, 9 two of the
  // four entries are food 4, and the loop below rejects a repeat.
  const auto drawOne = [this] { return indexList[eng::random::range(0, static_cast<int>(indexList.size()))]; };
  choiceIndex.push_back(drawOne());
  while (choiceIndex.size() < kRequiredFoods) {
    const int food = drawOne();
    if (!contains(choiceIndex, food)) choiceIndex.push_back(food);
  }
  showChoice();
  PlayerPrefs::SetIntList(pref_keys::ChoiceList, choiceIndex);
}

void ReqirmentSetter::LoadRequirement() {
  SpiceLevel = PlayerPrefs::GetInt(pref_keys::SpiceLevel);
  showSpiceLevel();
  choiceIndex = PlayerPrefs::GetIntList(pref_keys::ChoiceList);
  if (choiceIndex.empty()) return;
  showChoice();
}

void ReqirmentSetter::showSpiceLevel() {
  if (auto* label = txSpiece.get()) label->text = std::to_string(SpiceLevel);
}

void ReqirmentSetter::showChoice() {
  for (auto* slot : {&Req1, &Req2, &Req3})
    for (auto& picture : *slot)
      if (auto* object = picture.get()) object->SetActive(false);

  std::vector<int> skipped;
  const std::vector<eng::Ref<eng::GameObject>>* slots[] = {&Req1, &Req2, &Req3};
  for (std::size_t slot = 0; slot < kRequiredFoods && slot < choiceIndex.size(); ++slot) {
    const int food = choiceIndex[slot];
    // A refused food leaves its own slot empty and the others stay put: 2, 99, 5 with 8 kinds
    // shows food 2 in the first slot and food 5 in the third.
    if (!isFoodKind(food)) {
      skipped.push_back(food);
      continue;
    }
    if (auto* picture = (*slots[slot])[food].get()) picture->SetActive(true);
  }
  if (!skipped.empty())
    eng::log::error("\"ChoiceList\" names foods this scene does not have, shown without them: " + joined(skipped));
}
