/*
 * Checks the gathering popup: how taps on the shelf put pieces on the tray, how removals free
 * their spots, and what is stored for the later scenes. The tests tap named controls or call the
 * spawner directly, then compare its total, its records per food kind and its tray spots, which
 * must agree with one another. Food indexes start at 0, while control names and the numbers given
 * to GenerateFood and DeleteFood start at 1. A piece needs land() before its place on the tray can
 * be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/gathering_items_spawner.h"
#include "kitchen/gathering_ui_motion.h"
#include "kitchen/order_requirement_setter.h"
#include "order_test_support.h"
#include "platform/player_prefs.h"
#include "toolkit/loading_request.h"
#include "toolkit/refused_tap.h"
#include "toolkit/sound_manager.h"
#include "toolkit/singleton.h"
#include "unlocks/food_table.h"

namespace {

using order_test_support::MainMenuTest;

// The gathering popup open over the main menu, with the pointer tutorial already over.
struct GatheringTest : MainMenuTest {
  // The tutorial keys are cleared before the menu opens, so the menu starts with the tutorial
  // over. The last wait gives the popup time to open before a test taps in it.
  GatheringTest() {
    PlayerPrefs::SetInt("tutorialsetup", 0);
    PlayerPrefs::SetInt("firstentry", 0);
    openMainMenu();
    ui().Open_IngredentPopup();
    run(0.5f);
  }
  // Takes the zero-based food index, so add(11) taps GenerateFood12.
  void add(int food) { tap("GenerateFood" + std::to_string(food + 1), 0); }
  // Lets every piece finish its hop and its move onto the tray (0.5 s + 0.9 s of real time).
  void land() { run(1.5f); }
  // Finds the spot by where the piece really lies, independently of the index the spawner
  // recorded. Both points are turned into canvas coordinates and may differ by less than 0.5 on
  // each axis; -1 means the piece lies on no spot.
  int spotOf(const eng::GameObject& piece) {
    const auto at = gathering::CanvasPointOf(*piece.GetComponent<eng::RectTransform>());
    for (std::size_t i = 0; i < spawner().target.size(); ++i) {
      const auto spot = gathering::CanvasPointOf(*spawner().target[i].point);
      if (std::abs(spot.x - at.x) < 0.5f && std::abs(spot.y - at.y) < 0.5f) return static_cast<int>(i);
    }
    return -1;
  }
  // An entry is true while its spot is free, so a full tray is eleven times false.
  std::vector<bool> freeSpots() {
    std::vector<bool> free;
    for (const auto& spot : spawner().target) free.push_back(spot.isAv);
    return free;
  }
};

TEST_F(GatheringTest, ElevenTapsFillTheTrayAndTheTwelfthIsRefused) {
  ASSERT_EQ(spawner().target.size(), 11u);
  for (int i = 0; i < 11; ++i) add(i);
  land();
  EXPECT_EQ(spawner().CountTotal, 11);
  // A spot is taken from the moment it holds or expects a piece; with eleven pieces landed, none
  // is left.
  EXPECT_EQ(freeSpots(), std::vector<bool>(11, false));
  for (int i = 0; i < 11; ++i) {
    auto* piece = spawner().foodHold[i].foods.at(0).get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent(), spawner().foodHolder.get()) << "piece " << i;
    EXPECT_EQ(spotOf(*piece), i) << "piece " << i;
  }

  // Cleared so that the "Full" line can come only from the twelfth tap.
  log.clear();
  add(11);
  EXPECT_EQ(spawner().CountTotal, 11);
  EXPECT_TRUE(spawner().foodHold[11].foods.empty());
  EXPECT_TRUE(logged("Full"));
  // Refused, the tap is still heard: its shelf button wobbles with the soft sound.
  auto& shelfButton = *engine.Find("GenerateFood12");
  EXPECT_TRUE(shelfButton.GetComponent<Larkspur::RefusedTap>()->wobbling());
  EXPECT_TRUE(engine.FindObjectOfType<Larkspur::SoundManager>()->Sounds[Larkspur::RefusedTap::kSound]->isPlaying());
}

TEST_F(GatheringTest, TickButtonShowsFromTheThirdPieceAndGoesWhenARemovalLeavesTwo) {
  add(0);
  add(1);
  run(0.1f);
  EXPECT_FALSE(shown("tickBtn"));
  // A second piece of the same kind brings the total to three, so the button goes by pieces and
  // not by different foods.
  add(1);
  run(0.1f);
  EXPECT_TRUE(shown("tickBtn"));
  land();
  tap("DeleteFood2");
  EXPECT_FALSE(shown("tickBtn"));
  EXPECT_EQ(spawner().CountTotal, 2);
}

TEST_F(GatheringTest, ARemovalFreesTheSpotOfTheLastPieceOfItsKindAndTheNextPieceTakesIt) {
  // The pieces take spots 0, 1 and 2 in tap order, so food 2 holds spots 0 and 2 with food 0
  // between them. Removing the last piece of food 2 must free spot 2 and leave spot 0 taken.
  add(2);
  add(0);
  add(2);
  land();
  EXPECT_EQ(spawner().foodHold[2].indexoccupired, (std::vector<int>{0, 2}));

  // The remove control sits on the last piece of the kind only.
  auto* lastOfKind = spawner().foodHold[2].foods.back().get();
  EXPECT_TRUE(lastOfKind->findChild("DeleteFood3")->activeSelf());
  EXPECT_FALSE(spawner().foodHold[2].foods.front()->findChild("DeleteFood3")->activeSelf());

  // The reference turns empty when its object is destroyed, which a plain pointer could not show.
  const eng::Ref<eng::GameObject> leaving(lastOfKind);
  tap("DeleteFood3");
  EXPECT_FALSE(leaving) << "the removed piece is destroyed after its hop";
  EXPECT_EQ(spawner().foodHold[2].indexoccupired, (std::vector<int>{0}));
  EXPECT_EQ(freeSpots()[2], true);
  EXPECT_EQ(spawner().foodHold[2].txFoods->text, "1");

  // A different kind takes the freed spot, so spots are shared by all foods. Spots 3 to 10 are
  // free as well, and spot 2 is the first of them.
  add(5);
  land();
  EXPECT_EQ(spawner().foodHold[5].indexoccupired, (std::vector<int>{2}));
  EXPECT_EQ(spotOf(*spawner().foodHold[5].foods.back()), 2);
}

TEST_F(GatheringTest, RemovingAKindWithNothingOnTheTrayOnlyLogs) {
  log.clear();
  // Removing from an empty kind must not take the total below 0.
  spawner().DeleteFood(4);
  EXPECT_TRUE(logged("empty"));
  EXPECT_EQ(spawner().CountTotal, 0);
}

TEST_F(GatheringTest, FoodNumbersOutsideTheShelfAreSkippedWithOneLine) {
  // These are just below the first valid number, just above the last, and negative. Adding and
  // removing each log one line, hence two per number.
  for (int number : {0, content::kFoodCount + 1, -4}) {
    log.clear();
    spawner().GenerateFood(number);
    spawner().DeleteFood(number);
    EXPECT_EQ(spawner().CountTotal, 0);
    EXPECT_EQ(log.size(), 2u) << "one line each for food number " << number;
  }
}

// However many foods there are, a finger reaches each shelf button: a further shelf comes up
// with a drag, and a tap there sends a piece of that food to the tray.
TEST_F(GatheringTest, AFingerReachesEveryFoodOfTheShelf) {
  // One drag moves by the height of the visible shelf area. The scroll position carries over from
  // food to food, and the limit on drags ends the loop if a button cannot be reached.
  const float shelfStep = find("Shelves")->GetComponent<eng::RectTransform>()->screenRect().height;
  for (int food = 0; food < content::kFoodCount; ++food) {
    const std::string button = "GenerateFood" + std::to_string(food + 1);
    for (int drags = 0; !inSight(button, "Shelves") && drags < content::kFoodCount; ++drags) dragUp("Shelves", shelfStep);
    ASSERT_TRUE(inSight(button, "Shelves")) << food;
    add(food);
    EXPECT_EQ(spawner().foodHold[food].totalfood, 1) << food;
    // Takes the piece off again, since the tray's eleven spots would otherwise fill before the
    // last food is tried.
    spawner().DeleteFood(food + 1);
  }
}

TEST_F(GatheringTest, ItemFoundIsOneExactlyWhenARequiredFoodWasGathered) {
  struct Case {
    std::vector<int> required;
    std::vector<int> gathered;
    int itemFound;
  };
  const Case cases[] = {
      {{3, 4, 5}, {0, 1, 1}, 0},
      {{3, 4, 5}, {0, 4, 1}, 1},
      {{3, 4, 5}, {11, 10, 5}, 1},
      {{}, {0, 1, 2}, 0},  // no requirement drawn
  };
  for (const auto& c : cases) {
    auto& requirement = *Larkspur::Singleton<ReqirmentSetter>::Instance();
    requirement.choiceIndex = c.required;
    // Sets the counts directly, without pieces on the tray, because the check goes by totalfood
    // alone.
    for (auto& kind : spawner().foodHold) kind.totalfood = 0;
    for (int food : c.gathered) spawner().foodHold[food].totalfood += 1;
    // Starts from a value that is neither answer, so the check has to write 0 as well as 1. One
    // match is enough: gathering 0, 4 and 1 against 3, 4 and 5 gives 1.
    PlayerPrefs::SetInt("ItemFound", 7);
    spawner().CheckListFound();
    EXPECT_EQ(PlayerPrefs::GetInt("ItemFound"), c.itemFound);
  }
  Larkspur::Singleton<ReqirmentSetter>::Instance()->choiceIndex = {3, 4, 5};
  spawner().CheckItemFound(4);
  EXPECT_EQ(PlayerPrefs::GetInt("ItemFound"), 1);
  // Food 6 is not required, so this call overwrites the 1 stored just before: the key holds the
  // latest answer.
  spawner().CheckItemFound(6);
  EXPECT_EQ(PlayerPrefs::GetInt("ItemFound"), 0);
}

TEST_F(GatheringTest, TheTickStoresOneCountPerFoodKindAndLeavesForWashing) {
  add(0);
  add(2);
  add(2);
  land();
  analytics.events.clear();
  tap("tickBtn", 0);
  // The list has one entry per food, zeros included, so the position names the food: one of food
  // 0, none of food 1, two of food 2.
  std::string counts = R"({"list":[1,0,2)";
  for (int food = 3; food < content::kFoodCount; ++food) counts += ",0";
  EXPECT_EQ(PlayerPrefs::GetString("TotalfoodHold"), counts + "]}");
  EXPECT_TRUE(ui().UiBlocker->activeSelf());
  EXPECT_EQ(analytics.events, std::vector<std::string>{"completed Ingredients"});

  run(0.5f);
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  run(0.2f);
  EXPECT_EQ(engine.activeSceneIndex(), 1) << "the loading screen, 0.6 s of real time after the tick";
  EXPECT_EQ(LoadingRequest::SceneName, "3_Wash Scene");
}

TEST_F(GatheringTest, AMainMenuStartClearsItemFoundAndStartsWithAnEmptyTray) {
  // Stands for the result of an earlier order, which must not count for the next one.
  PlayerPrefs::SetInt("ItemFound", 1);
  engine.LoadScene("2_Main Menu");
  run(0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt("ItemFound"), 0);
  EXPECT_EQ(spawner().CountTotal, 0);
}

}  // namespace
