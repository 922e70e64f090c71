/*
 * Checks how unlocked foods are stored in "foodlist" and how new foods and clothes are announced
 * in the unlock popup. A test seeds the memory store, calls openMainMenu, and then triggers
 * AllFoods directly: updateFoodList adds to the stored list, while SetFood and SetCloth announce.
 * A stored flag per item, "foodintro" or "Clothsintro" plus its number, is 1 while its
 * announcement is due and 0 after it was shown. The tests read the outcome from the visible
 * pictures, the log lines and the stored values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_sounds.h"
#include "scenes/ui_controller_setup.h"
#include "scenes/unlocks_setup.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/sound_manager.h"
#include "ui/ui_controller.h"
#include "unlocks/food_table.h"
#include "unlocks/outfit_table.h"
#include "unlocks/unlocked_foods_all_foods.h"
#include "game_sound_clips.h"
#include "logged_lines.h"

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr int kFoodKinds = content::kFoodCount;
// Counts just the outfits unlocked by day, so the size check on Cloths below leaves the other
// outfits out.
constexpr int kClothes = content::countOutfits(content::OutfitUnlock::Day);  // the calendar's

// The main menu as the game builds it; the set-ups run here unless the builder already does.
void buildMainMenu() {
  scenes::buildMainMenuScene();
}

// Unlike a fixture that loads its scene at once, this one only registers it, leaving tests free to
// seed the store before openMainMenu.
struct UnlockedFoodsTest : ::testing::Test, GameSoundClips, LoggedLines {
  UnlockedFoodsTest() : GameSoundClips(0.5f, 30) {
    PlayerPrefs::Use(&store);
    GameManager::Pause = false;
    UIController::counts = 0;
    Larkspur::SoundManager::instance.reset();
    Larkspur::BackGroundMusic::instance.reset();
    engine.registerScene("2_Main Menu", buildMainMenu);
  }
  ~UnlockedFoodsTest() override {
    PlayerPrefs::Use(nullptr);
  }

  void openMainMenu() {
    engine.LoadSceneNow(0);
    engine.step(kFrame);
    // Drops the lines logged while the scene started, so trace() sees only what the test causes.
    // Errors are kept apart and survive, which the unreadable-list tests rely on.
    log.clear();
  }
  AllFoods& foods() { return *Larkspur::Singleton<AllFoods>::Instance(); }
  eng::GameObject& unlockPopup() { return UIController::instace->ItemUnlock_PopUp->gameObject(); }
  // The announcement's own log lines.
  std::vector<std::string> trace() const {
    std::vector<std::string> found;
    for (auto& line : log)
      if (line.starts_with("index ") || line.starts_with("enter")) found.push_back(line);
    return found;
  }
  // The names of the popup pictures that are shown.
  std::vector<std::string> shownPictures() {
    std::vector<std::string> shown;
    // Lists foods before clothes, so a food picture left visible beside a clothes picture would
    // appear in the result and fail the comparison.
    for (auto* list : {&foods().Foods, &foods().Cloths})
      for (auto& picture : *list)
        if (picture->activeSelf()) shown.push_back(picture->name);
    return shown;
  }

  MemoryPreferenceStore store;
  eng::Engine engine;
};

TEST_F(UnlockedFoodsTest, FreshInstallStoresTheFirstThreeFoodsAndMarksEveryAnnouncementDue) {
  openMainMenu();
  // Compares the raw text, which pins down the stored format itself; the other checks go through
  // GetIntList and would accept a changed format.
  EXPECT_EQ(PlayerPrefs::GetString("foodlist"), R"({"list":[0,1,2]})");
  // Stops the test on a wrong size, because the loop below indexes Foods up to kFoodKinds.
  ASSERT_EQ(foods().Foods.size(), static_cast<std::size_t>(kFoodKinds));
  ASSERT_EQ(foods().Cloths.size(), static_cast<std::size_t>(kClothes));
  for (int i = 0; i < kFoodKinds; ++i) EXPECT_EQ(PlayerPrefs::GetInt("foodintro" + std::to_string(i)), 1) << i;
  for (int i = 0; i < kClothes; ++i) EXPECT_EQ(PlayerPrefs::GetInt("Clothsintro" + std::to_string(i)), 1) << i;
  // The pictures wait hidden in the unlock popup, each with the food's own art.
  EXPECT_TRUE(shownPictures().empty());
  for (int i = 0; i < kFoodKinds; ++i) {
    EXPECT_TRUE(foods().Foods[i]->isChildOf(unlockPopup()));
    EXPECT_EQ(foods().Foods[i]->GetComponent<eng::Image>()->sprite, content::food(i).art);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(UnlockedFoodsTest, AStartKeepsTheStoredListAndShownAnnouncements) {
  // The repeated 5 must survive, so a start may not tidy the list. Of the flags, the stored 0 for
  // food 3 is kept and only the missing one for food 4 is filled in with 1.
  PlayerPrefs::SetIntList("foodlist", {0, 1, 2, 5, 5});
  PlayerPrefs::SetInt("foodintro3", 0);
  openMainMenu();
  EXPECT_EQ(foods().foodIndex, (std::vector<int>{0, 1, 2, 5, 5}));
  EXPECT_EQ(PlayerPrefs::GetInt("foodintro3"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("foodintro4"), 1);
}

TEST_F(UnlockedFoodsTest, AnUnreadableListStaysStoredWhileTheRunOrdersFromTheFirstFoodsUntilAnUnlock) {
  // The array is never closed, so it cannot be parsed.
  PlayerPrefs::SetString("foodlist", "[0,1");
  openMainMenu();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.back().find("[0,1"), std::string::npos) << errors.back();
  EXPECT_EQ(PlayerPrefs::GetString("foodlist"), "[0,1");
  EXPECT_EQ(AllFoods::UnlockedFoods(), (std::vector<int>{0, 1, 2}));

  // The unlock replaces the unreadable text: food 4 is added to the fallback {0, 1, 2} and the
  // result is stored.
  foods().updateFoodList(4);
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 4}));
}

TEST_F(UnlockedFoodsTest, AHugeUnreadableListIsQuotedInTheLogByItsFirstCharacters) {
  // A million open brackets are also a million levels of nesting, which would exhaust a parser
  // that recurses without a limit. The message must stay under 400 characters yet still give the
  // full size.
  PlayerPrefs::SetString("foodlist", std::string(1'000'000, '['));
  openMainMenu();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_LT(errors[0].size(), 400u);
  EXPECT_NE(errors[0].find("1000000 bytes"), std::string::npos) << errors[0];
}

TEST_F(UnlockedFoodsTest, ABoughtFoodThatADailyRewardBringsAgainIsListedTwiceAndAnnouncedOnce) {
  openMainMenu();
  // Listing a food announces nothing, so its flag stays at 1 and the SetFood call below still
  // opens the popup.
  foods().updateFoodList(4);  // bought in the shop
  // The day-2 reward: announce, then unlock.
  foods().SetFood(4);
  foods().updateFoodList(4);
  // The second unlock is appended without a check for duplicates, so 4 stands twice.
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 4, 4}));
  EXPECT_EQ(shownPictures(), (std::vector<std::string>{"Food_4"}));
  EXPECT_TRUE(unlockPopup().activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_TRUE(GameManager::Pause);
  EXPECT_EQ(PlayerPrefs::GetInt("foodintro4"), 0);
  EXPECT_EQ(trace(), (std::vector<std::string>{"index 4", "enter", "enter2", "enter3", "enter4"}));
}

// The level-ups announce foods 3, 6, 7 and 10 (levels 3 to 6); each shows its own picture the
// first time, a second trigger only logs, and "foodlist" never changes.
TEST_F(UnlockedFoodsTest, EachLevelFoodIsAnnouncedOnceWithItsPictureAndTheListUnchanged) {
  openMainMenu();
  for (int food : {3, 6, 7, 10}) {
    SCOPED_TRACE(food);
    foods().SetFood(food);
    EXPECT_TRUE(unlockPopup().activeSelf());
    EXPECT_EQ(shownPictures(), (std::vector<std::string>{"Food_" + std::to_string(food)}));

    UIController::instace->Close_ItemUnlock();
    // Thirty frames are half a second, enough for the popup to finish closing; otherwise the check
    // after the second call would see it still open.
    for (int frame = 0; frame < 30; ++frame) engine.step(kFrame);
    log.clear();
    foods().SetFood(food);
    EXPECT_FALSE(unlockPopup().activeSelf());
    // A food already announced logs its index and goes no further: none of the "enter" lines
    // follow.
    EXPECT_EQ(trace(), (std::vector<std::string>{"index " + std::to_string(food)}));
  }
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2}));
}

TEST_F(UnlockedFoodsTest, AClothesItemIsAnnouncedOnceInPlaceOfAnyFood) {
  openMainMenu();
  foods().SetFood(3);
  // Called while food 3 is still on display, so its picture has to be hidden before the clothes
  // picture is shown.
  foods().SetCloth(2);
  EXPECT_EQ(shownPictures(), (std::vector<std::string>{"Cloth_2"}));
  EXPECT_EQ(PlayerPrefs::GetInt("Clothsintro2"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Clothsintro1"), 1);
  // No trace lines for clothes.
  EXPECT_EQ(trace(), (std::vector<std::string>{"index 3", "enter", "enter2", "enter3", "enter4"}));
}

TEST_F(UnlockedFoodsTest, ADueAnnouncementWithoutAPictureIsReportedAndStaysDue) {
  PlayerPrefs::SetInt("foodintro20", 1);  // left by a store with more foods than this game
  openMainMenu();
  foods().SetFood(20);
  foods().SetFood(-1);
  EXPECT_FALSE(unlockPopup().activeSelf());
  // Two calls but one error: food 20 is marked due and has no picture, while nothing marks food -1
  // as due. The flag of food 20 stays at 1 because nothing was shown.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("foodintro20"), 1);
}

}  // namespace
