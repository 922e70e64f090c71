/*
 * Plays the main menu's progress bar through simulated frames and checks what ends up in the
 * preference store, on the level popup and in the log. A test seeds keys in the in-memory store,
 * loads the menu, steps the engine frame by frame and reads the results back. The store outlives
 * the scene loads, so opening the menu again stands for coming back from a served order. Keys have
 * to be set before the menu opens, because the tests look at what the scene makes of them from its
 * start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/progress_setup.h"
#include "scenes/scene_kit.h"
#include "serving/progress_manager.h"
#include "toolkit/game_manager.h"
#include "unlocks/unlocked_foods_all_foods.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// A main menu with only the progress bar, its popup and the food announcements.
struct ProgressTest : ::testing::Test {
  ProgressTest() {
    PlayerPrefs::Use(&store);
    GameManager::Pause = false;
    previousSink = eng::log::setSink([this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    engine.registerScene("2_Main Menu", [] {
      eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
      scenes::addAnalyticsEvents();
      auto& canvas = scenes::makeCanvas();
      auto& foods = eng::GameObject::Create("AllFoods")->AddComponent<AllFoods>();
      foods.foodIndex = {0, 1, 2};
      scenes::setupProgress(canvas);
    });
  }
  ~ProgressTest() override {
    // This body runs before the members are destroyed, and lines goes before engine, so nothing
    // logged while the engine is torn down may still reach the sink that writes into this fixture.
    eng::log::setSink(previousSink);
    PlayerPrefs::Use(nullptr);
  }
  void openMenu() {
    engine.LoadSceneNow(0);
    run(0.1f);
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.1 s gives 6 frames and 2.5
    // s gives 150.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) engine.step(kFrame);
  }
  // One served order counted: back in the menu with the flag up, until the fill has ended.
  void serveOrder() {
    PlayerPrefs::SetInt("AllowProgressBar", 1);
    openMenu();
    run(0.5f + 1.2f);
  }
  bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

  MemoryPreferenceStore store;
  eng::Engine engine;
  eng::log::Sink previousSink;
  std::vector<std::string> lines;
};

TEST_F(ProgressTest, AFreshStartCreatesTheKeysAndTheThirdOrderRaisesTheLevel) {
  openMenu();
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("ProgressBar"));
  EXPECT_EQ(PlayerPrefs::GetInt("AllowProgressBar"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalOders"), 0);

  // Two orders fall short of a level: the bar holds 1, then 2, and the level stays at 1. The third
  // call below takes the bar back to 0 and the level to 2, while the order total goes on to 3.
  for (int order = 1; order <= 2; ++order) {
    serveOrder();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalOders"), order);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ProgressBar"), static_cast<float>(order));
    EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AllowProgressBar"), 0);
  }
  serveOrder();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalOders"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 2);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ProgressBar"), 0);
  // Looked up only after the last serveOrder, since each openMenu loads the scene again and builds
  // new objects.
  auto& progress = *engine.FindObjectOfType<ProgressManager>();
  EXPECT_TRUE(progress.levelPopup->gameObject().activeSelf());
  EXPECT_EQ(progress.txLevelPop->text, "Level 2");
  run(2.5f);  // 2 s of game time and the closing animation
  EXPECT_FALSE(progress.levelPopup->gameObject().activeSelf());
  EXPECT_EQ(progress.txBarLevel->text, "Level 2");
  EXPECT_EQ(progress.txOrder->text, "3");
}

// A game closed while the bar fills (the menu opened again stands for the next start) has the
// order counted once, with its step and its level.
TEST_F(ProgressTest, AnOrderIsCountedInTheStoreAtOnceSoClosingDuringTheFillCountsItOnce) {
  // From 2, one more step completes the level, so this single order has both a step and a level
  // that could be lost or counted twice.
  PlayerPrefs::SetFloat("ProgressBar", 2);
  PlayerPrefs::SetInt("AllowProgressBar", 1);
  openMenu();
  run(0.5f + 0.1f);  // the fill has begun
  EXPECT_EQ(PlayerPrefs::GetInt("TotalOders"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("AllowProgressBar"), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ProgressBar"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 2);
  // The flag is already down to 0, so this second opening finds no order to count although the
  // whole fill time passes.
  openMenu();
  run(0.5f + 1.2f);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalOders"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 2);
}

TEST_F(ProgressTest, WithoutAServedOrderNothingChanges) {
  PlayerPrefs::SetInt("TotalOders", 5);
  PlayerPrefs::SetFloat("ProgressBar", 2);
  openMenu();
  // Longer than the 1.7 s that serveOrder waits, so a late count would still show up.
  run(3);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalOders"), 5);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ProgressBar"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 1);
}

TEST_F(ProgressTest, LevelsThreeToSixAnnounceTheirFoodAndTheFoodListStays) {
  struct Case {
    int level, food;
  };
  for (auto [level, food] : std::vector<Case>{{3, 3}, {4, 6}, {5, 7}, {6, 10}, {7, -1}, {8, -1}, {2, -1}})
    EXPECT_EQ(ProgressManager::FoodAnnouncedAt(level), food) << level;

  // One step short of level 3, the first level with a food.
  PlayerPrefs::SetInt("ProgreesLevel", 2);
  PlayerPrefs::SetFloat("ProgressBar", 2);
  serveOrder();
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 3);
  EXPECT_TRUE(logged("index 3"));
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2}));

  // The first half left "index 3" in the log, which the last check would otherwise find.
  lines.clear();
  PlayerPrefs::SetInt("ProgreesLevel", 6);
  PlayerPrefs::SetFloat("ProgressBar", 2);
  serveOrder();
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 7);
  // rfind from position 0 can match only at the start of the line, so this is a prefix test that
  // would catch a logged "index -1" too.
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](auto& line) { return line.rfind("index ", 0) == 0; }));
}

}  // namespace
