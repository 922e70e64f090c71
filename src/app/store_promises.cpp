/*
 * Compares the stored keys with fixed ranges and with each other, and writes each mismatch as a
 * text. The constructor keeps the texts found at the start, and check() recomputes the whole list
 * and returns the first text not among them. The text is thus a fault's identity: an old fault
 * whose value changes from 5 to 6 reads differently and counts as new.
 */
#include "app/store_promises.h"

#include <climits>

#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "daily/calendar_table.h"
#include "scenes/dress_up_setup.h"
#include "unlocks/food_table.h"

namespace {

struct Range {
  std::string key;
  int lowest;
  int highest;
};

// INT_MAX as the highest value means no upper limit. The day and slot keys are generated from the
// content tables' sizes, so they grow with those tables.
std::vector<Range> ranges() {
  std::vector<Range> all = {
      {std::string(pref_keys::firstentry), 0, 1},       {std::string(pref_keys::tutorialsetup), 0, 1},
      {std::string(pref_keys::orderincrement), 0, 2},   {std::string(pref_keys::SpiceLevel), 1, 3},
      {std::string(pref_keys::ItemFound), 0, 1},        {std::string(pref_keys::SpieceOk), 0, 1},
      {std::string(pref_keys::AllowProgressBar), 0, 1}, {std::string(pref_keys::Inprogress), 0, 1},
      {std::string(pref_keys::Days), 1, content::kDayCount},            {std::string(pref_keys::TotalCash), 0, INT_MAX},
      {std::string(pref_keys::TotalOders), 0, INT_MAX}, {std::string(pref_keys::ProgreesLevel), 1, INT_MAX},
  };
  for (int day = 1; day <= content::kDayCount; ++day) {
    all.push_back({pref_keys::dayUnlock(day), 0, 1});
    all.push_back({pref_keys::dayCollected(day), 0, 1});
  }
  for (int slot = 1; slot <= scenes::kDressUpTabs; ++slot) all.push_back({pref_keys::item(slot), 1, scenes::kDressUpOptions});
  return all;
}

// An integer key as stored; empty when it is absent or holds a text.
std::optional<int> storedInt(std::string_view key) {
  if (!PlayerPrefs::HasKey(key) || !PlayerPrefs::GetString(key).empty()) return std::nullopt;
  return PlayerPrefs::GetInt(key);
}

}  // namespace

std::vector<std::string> storeFaults() {
  std::vector<std::string> faults;
  for (const auto& range : ranges()) {
    const auto value = storedInt(range.key);
    // An absent key passes, as does one holding a text. A 0 in a range from 1 without upper limit
    // is reported as "is 0, outside 1..", with the end left open.
    if (value && (*value < range.lowest || *value > range.highest))
      faults.push_back("\"" + range.key + "\" is " + std::to_string(*value) + ", outside " + std::to_string(range.lowest) +
                       ".." + (range.highest == INT_MAX ? std::string() : std::to_string(range.highest)));
  }
  for (int food : PlayerPrefs::GetIntList(pref_keys::foodlist))
    if (!content::isFood(food)) faults.push_back("\"foodlist\" holds food " + std::to_string(food) + ", which does not exist");
  const auto first = storedInt(pref_keys::firstentry);
  const auto tutorial = storedInt(pref_keys::tutorialsetup);
  // Compared only when both are stored; one key alone is no disagreement.
  if (first && tutorial && *first != *tutorial)
    faults.push_back("the tutorial's two keys disagree: \"firstentry\" " + std::to_string(*first) + ", \"tutorialsetup\" " +
                     std::to_string(*tutorial));
  const auto days = storedInt(pref_keys::Days);
  for (int day = 1; day <= content::kDayCount; ++day) {
    // A missing flag counts as 0, so a collected day without any unlock key is a fault too.
    const bool unlocked = storedInt(pref_keys::dayUnlock(day)).value_or(0) == 1;
    if (storedInt(pref_keys::dayCollected(day)).value_or(0) == 1 && !unlocked)
      faults.push_back("calendar day " + std::to_string(day) + " is collected but was never unlocked");
    // With "Days" at 3, an unlocked day 4 is a fault and an unlocked day 2 is not. Without a
    // stored "Days" there is no limit to compare with.
    if (unlocked && days && day > *days)
      faults.push_back("calendar day " + std::to_string(day) + " is unlocked beyond \"Days\" " + std::to_string(*days));
  }
  return faults;
}

StorePromises::StorePromises() {
  for (auto& fault : storeFaults()) atStart_.insert(std::move(fault));
}

std::optional<std::string> StorePromises::check() const {
  for (auto& fault : storeFaults())
    if (!atStart_.count(fault)) return "the store keeps its promises: " + fault;
  return std::nullopt;
}
