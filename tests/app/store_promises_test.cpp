/*
 * Checks the rules that keys of the preference store must keep among themselves and within their
 * ranges. Each check starts from a sound store past the tutorial, creates the promises there,
 * changes a key or two, and asks which promise broke. The order matters, because faults present
 * when the promises are created are not held against the run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/store_promises.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "unlocks/food_table.h"

namespace {

// One change to the sound store and the complaint it should bring.
struct Case {
  const char* change;
  std::function<void()> write;
  std::string broken;  // a part of the broken promise; empty when the store keeps them all
};

// A player past the tutorial on calendar day 2, with its first present claimed.
void pastTheTutorial() {
  // These two keys go together: with both at 0 the tutorial is over, and changing one alone breaks
  // the pair.
  PlayerPrefs::SetInt("firstentry", 0);
  PlayerPrefs::SetInt("tutorialsetup", 0);
  PlayerPrefs::SetInt("TotalCash", 700);
  PlayerPrefs::SetInt("Days", 2);
  PlayerPrefs::SetInt("Day1_unlock", 1);
  PlayerPrefs::SetInt("Day1_collected", 1);
  PlayerPrefs::SetInt("Day2_unlock", 1);
  PlayerPrefs::SetIntList("foodlist", {0, 1, 2});
}

TEST(StorePromises, PairedKeysAgreeAndValuesStayInTheirRanges) {
  // Days is 2 in the starting store, so day 4 is beyond the count, while day 3 fails for being
  // collected without an unlock. kFoodCount is used as the first food number past the table.
  const std::vector<Case> cases{
      {"a purchase and a new order", [] { PlayerPrefs::SetInt("TotalCash", 350); PlayerPrefs::SetInt("orderincrement", 2); }, ""},
      {"the tutorial ended by one key of two", [] { PlayerPrefs::SetInt("tutorialsetup", 1); }, "the tutorial's two keys disagree"},
      {"a day collected that never came", [] { PlayerPrefs::SetInt("Day3_collected", 1); }, "day 3 is collected but was never unlocked"},
      {"a day unlocked beyond the days counted", [] { PlayerPrefs::SetInt("Day4_unlock", 1); }, "day 4 is unlocked beyond"},
      {"cash below nothing", [] { PlayerPrefs::SetInt("TotalCash", -50); }, "\"TotalCash\" is -50"},
      {"a fourth spice shake asked for", [] { PlayerPrefs::SetInt("SpiceLevel", 4); }, "\"SpiceLevel\" is 4, outside 1..3"},
      {"a food that does not exist unlocked", [] { PlayerPrefs::SetIntList("foodlist", {0, 1, 2, content::kFoodCount}); },
       "holds food " + std::to_string(content::kFoodCount)},
  };
  for (const auto& c : cases) {
    // A new store for each case, so one case's fault cannot show up in the next.
    MemoryPreferenceStore store;
    PlayerPrefs::Use(&store);
    pastTheTutorial();
    // Created after the starting values and before the change, which makes the change count as the
    // run's own.
    const StorePromises promises;
    c.write();
    // No broken promise becomes an empty string, the same sign the cases use for a store that
    // keeps them all.
    const auto broken = promises.check().value_or("");
    if (c.broken.empty()) {
      EXPECT_EQ(broken, "") << c.change;
    } else {
      EXPECT_NE(broken.find(c.broken), std::string::npos) << c.change << ": " << broken;
    }
    PlayerPrefs::Use(nullptr);
  }
}

// A store damaged before the run is the run's to bear: only what the run makes worse counts.
TEST(StorePromises, AFaultTheStoreStartedWithIsNoBrokenPromiseButANewOneIs) {
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  pastTheTutorial();
  PlayerPrefs::SetInt("SpiceLevel", 9);
  const StorePromises promises;
  EXPECT_EQ(promises.check(), std::nullopt);
  // Both 9 and 0 lie outside 1..3, but only 0 was written after the promises were created, so only
  // it is reported.
  PlayerPrefs::SetInt("SpiceLevel", 0);
  EXPECT_NE(promises.check().value_or("").find("\"SpiceLevel\" is 0"), std::string::npos);
  PlayerPrefs::Use(nullptr);
}

}  // namespace
