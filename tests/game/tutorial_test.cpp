/*
 * Follows the first-run tutorial, a chain of pointers in which finishing one step hides its
 * pointer and shows the next. An index into TutorialCanvas is a step number, and the stored flag
 * tutorialsetup is 1 while the tutorial runs and 0 once it has ended. Some tests tap the menu's
 * own buttons; others report steps through HitTutorial and HitActive, whose effect shows in the
 * visible pointers, the flags and the analytics events. Flags and cash are stored before
 * openMainMenu, so the menu starts from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "order_test_support.h"
#include "platform/player_prefs.h"
#include "toolkit/singleton.h"
#include "ui/tutorial_handle.h"
#include "ui/tutorial_handle2.h"

namespace {

using order_test_support::MainMenuTest;

struct TutorialTest : MainMenuTest {
  TutorialTest() { PlayerPrefs::SetIntList("foodlist", {0, 1, 2}); }
  // Dereferenced at once, so the main menu must be open first.
  TutorialHandle& tutorial() { return *Larkspur::Singleton<TutorialHandle>::Instance(); }
  // The steps whose pointer is shown.
  std::vector<int> pointersShown() {
    std::vector<int> steps;
    // Empty entries are skipped, because a scene may lack the control that a step's pointer
    // belongs to.
    for (std::size_t i = 0; i < tutorial().TutorialCanvas.size(); ++i)
      if (auto* pointer = tutorial().TutorialCanvas[i].get(); pointer && pointer->activeSelf())
        steps.push_back(static_cast<int>(i));
    return steps;
  }
  // The reports the screen controller makes (harmless when it makes them too): its main-menu
  // start shows pointer 0, and the order popup opening is step 5.
  void startAsTheControllerDoes() { tutorial().HitActive(0); }
  void openTheOrder() {
    tap("Open_Oder");
    tutorial().HitTutorial(5, true, 6, false);
  }
  void takeTheOrderAddAndRemoveAFood() {
    openTheOrder();
    // Pointer 0 stays visible because the player went straight to the order and never finished
    // step 0; only the second number moves on, from 6 to 7 to 8.
    EXPECT_EQ(pointersShown(), (std::vector<int>{0, 6}));
    tap("SwitchScene");
    EXPECT_EQ(pointersShown(), (std::vector<int>{0, 7}));
    EXPECT_FALSE(ui().Requirement_PopUp->gameObject().activeSelf()) << "not while the tutorial runs";
    tap("GenerateFood1", 1.5f);
    EXPECT_EQ(pointersShown(), (std::vector<int>{0, 8}));
    tap("DeleteFood1");
  }
};

TEST_F(TutorialTest, AFreshInstallIsLedToTheOrderAndEndsWhenAFoodComesOffTheTray) {
  PlayerPrefs::SetInt("firstentry", 1);
  openMainMenu();
  startAsTheControllerDoes();
  // An assertion that stops the test, because the lines below index entries 0 and 5.
  ASSERT_EQ(tutorial().TutorialCanvas.size(), 9u);
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup"), 1);
  EXPECT_EQ(pointersShown(), std::vector<int>{0});
  // Each hand sits on the control its step waits for.
  EXPECT_EQ(tutorial().TutorialCanvas[0]->parent(), find("Open_ShopPopup"));
  EXPECT_EQ(tutorial().TutorialCanvas[5]->parent(), find("Open_Oder"));

  // The shop steps are skipped: the order steps still end the tutorial.
  takeTheOrderAddAndRemoveAFood();
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("firstentry"), 0);
  // The end clears pointer 0 too, though its step was never carried out.
  EXPECT_TRUE(pointersShown().empty());
  EXPECT_TRUE(ui().Requirement_PopUp->gameObject().activeSelf());
  EXPECT_TRUE(ui().IngredentPopup_PopUp->gameObject().activeSelf());
  // Step 5 may be reported by both the controller and openTheOrder, yet completion is counted
  // once.
  EXPECT_EQ(std::count(analytics.events.begin(), analytics.events.end(), "completed 7_Starting Tutorial"), 1);
  EXPECT_TRUE(logged("index firs 9"));
  EXPECT_TRUE(logged("index Sec 1"));
}

TEST_F(TutorialTest, TheShopStepsLeadThroughBuyingTheOneAffordableFood) {
  PlayerPrefs::SetInt("firstentry", 1);
  // Food 8 costs 350, so the purchase leaves 500 - 350 = 150.
  PlayerPrefs::SetInt("TotalCash", 500);
  openMainMenu();
  EXPECT_EQ(pointersShown(), std::vector<int>{0});
  struct Step {
    const char* tap;
    int pointer;           // shown afterwards
    const char* marks;     // the control that pointer sits on
  };
  // The control marked in one row is the one tapped in the next, so a player who just follows the
  // pointers gets from opening the shop to the order button.
  for (const Step& step : {Step{"Open_ShopPopup", 1, "ShopItem8"}, Step{"ShopItem8", 2, "btnBuy"},
                           Step{"btnBuy", 3, "BuyBtn"}, Step{"BuyBtn", 4, "Close_Shop"},
                           Step{"Close_Shop", 5, "Open_Oder"}}) {
    tap(step.tap);
    EXPECT_EQ(pointersShown(), std::vector<int>{step.pointer}) << step.tap;
    EXPECT_EQ(tutorial().TutorialCanvas[step.pointer]->parent(), engine.FindIncludingHidden(step.marks)) << step.tap;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 150);
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 8}));
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup"), 1) << "the order steps come next";
}

TEST_F(TutorialTest, EachStepHidesItsPointerAndShowsTheNext) {
  openMainMenu();
  auto& steps = tutorial();
  // Plain pointers, so the steps whose controls this scene lacks can be watched too.
  steps.TutorialCanvas.clear();
  for (int step = 0; step < 9; ++step) {
    auto pointer = eng::GameObject::Create("Pointer" + std::to_string(step));
    // Hidden at the start, so a visible pointer can only come from the HitTutorial calls below.
    pointer->SetActive(false);
    steps.TutorialCanvas.emplace_back(pointer.get());
  }
  // Eight reports cover nine pointers: the last one, for step 7, shows pointer 8. Reaching it does
  // not end the tutorial, so the flag is still 1.
  for (int step = 0; step < 8; ++step) {
    steps.HitTutorial(step, true, step + 1, false);
    EXPECT_EQ(pointersShown(), std::vector<int>{step + 1});
  }
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup"), 1);
  // Steps outside the pointers are harmless.
  steps.HitTutorial(8, true, 12, false);
  steps.HitActive(-1);
  EXPECT_TRUE(pointersShown().empty());
}

TEST_F(TutorialTest, AfterTheEndEveryReportIsIgnored) {
  PlayerPrefs::SetInt("tutorialsetup", 0);
  PlayerPrefs::SetInt("firstentry", 0);
  openMainMenu();
  EXPECT_TRUE(pointersShown().empty());
  // Drops what opening the menu recorded, so the check for no events covers just the three reports
  // below.
  analytics.events.clear();
  tutorial().HitActive(0);
  tutorial().HitTutorial(5, true, 6, false);
  tutorial().HitTutorial(8, false, 0, true);
  EXPECT_TRUE(pointersShown().empty());
  EXPECT_FALSE(ui().Requirement_PopUp->gameObject().activeSelf());
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup"), 0);
}

TEST_F(TutorialTest, TheDressUpPointerSetNeverActs) {
  openMainMenu();
  auto& dressUp = *Larkspur::Singleton<TutorialHandle2>::Instance();
  dressUp.HitTutorial(3, true, 4, false);
  // Even a report with its last argument true must store nothing. HasKey tells a missing key from
  // a stored 0, which GetInt could not.
  dressUp.HitTutorial(4, true, 5, true);
  EXPECT_FALSE(PlayerPrefs::HasKey("tutorialsetup3"));
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup"), 1) << "the main tutorial goes on";
}

}  // namespace
