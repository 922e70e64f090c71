/*
 * Runs the main menu scene frame by frame, with taps and direct calls, and checks the order loop:
 * which customer comes next, the price, the foods and spice level asked for, and the way into and
 * out of the gathering popup. Game and tests meet in PlayerPrefs: a test stores a state, lets the
 * scene or a call read it, then compares the stored values with what the scene shows. Values that
 * shape the first order have to be stored before openMainMenu, because that order is made or
 * restored while the menu opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/ui.h"
#include "kitchen/order_manager.h"
#include "kitchen/order_requirement_setter.h"
#include "order_test_support.h"
#include "platform/player_prefs.h"
#include "toolkit/singleton.h"
#include "unlocks/food_table.h"

namespace {

using order_test_support::MainMenuTest;

struct OrderTest : MainMenuTest {
  OrderManager& order() { return *engine.FindObjectOfType<OrderManager>(); }
  ReqirmentSetter& requirement() { return *Larkspur::Singleton<ReqirmentSetter>::Instance(); }
  // Drops the first character, the currency sign, so "$650" gives 650. Text without a number
  // behind that character makes stoi throw, which fails the test.
  int price() { return std::stoi(order().txPrice->text.substr(1)); }
  // Both objects are checked, so a menu showing both presentations at once, or neither, counts as
  // neither VIP nor plain.
  bool vipShown() { return order().vipCustumer->activeSelf() && !order().nonVipCustumer->activeSelf(); }
  bool plainShown() { return !order().vipCustumer->activeSelf() && order().nonVipCustumer->activeSelf(); }
  // The skip button of the open order popup; the next customer comes 0.5 s later.
  void skip() {
    ui().Open_Oder();
    run(0.4f);
    // The settle time of 0.6 s outlasts the 0.5 s wait, so the next customer is already there when
    // skip() returns.
    tap("SkipOrder", 0.6f);
  }
  // Foods shown in the three requirement slots, in slot order.
  std::vector<int> shownFoods() {
    // A slot without an active picture adds nothing, so the result can be shorter than three and
    // then no longer tells which slot was empty.
    std::vector<int> foods;
    for (auto* slot : {&requirement().Req1, &requirement().Req2, &requirement().Req3})
      for (std::size_t food = 0; food < slot->size(); ++food)
        if ((*slot)[food]->activeSelf()) foods.push_back(static_cast<int>(food));
    return foods;
  }
};

// The counter "orderincrement" runs 1, 2, 0 and then 1 again, and the order that brings it to 0 is
// the VIP one. Prices are random, so several seeds are tried against the ranges 100 to 299 for
// plain orders and 500 to 799 for VIP orders.
TEST_F(OrderTest, OrdersComePlainPlainVipWithTheirPriceRanges) {
  for (std::uint32_t seed : {1u, 7u, 42u, 1234u}) {
    MemoryPreferenceStore freshInstall;
    PlayerPrefs::Use(&freshInstall);
    // Seeding has to come before the menu opens, since opening it already draws the first order.
    eng::random::seed(seed);
    openMainMenu();
    // A fresh install: a plain first order.
    EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("NewOrder"), "false");
    EXPECT_TRUE(plainShown());
    EXPECT_GE(price(), 100);
    EXPECT_LE(price(), 299);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentOrderPrice"), price());

    // The gender is drawn too, so the test takes the stored one and requires that exactly the
    // matching figure is in the scene.
    const bool isMale = PlayerPrefs::GetString("gender") == "male";
    EXPECT_EQ(find("male") != nullptr, isMale);
    EXPECT_EQ(find("female") != nullptr, !isMale);

    skip();
    EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 2);
    EXPECT_TRUE(plainShown());
    skip();
    EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 0);
    EXPECT_TRUE(vipShown()) << "seed " << seed;
    EXPECT_GE(price(), 500);
    EXPECT_LE(price(), 799);
    skip();
    EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 1);
    EXPECT_TRUE(plainShown());
    // Hands the fixture's store back before freshInstall goes out of scope; otherwise PlayerPrefs
    // would keep pointing at a destroyed store.
    PlayerPrefs::Use(store.get());
  }
}

TEST_F(OrderTest, ASkipBringsTheNextCustomerHalfASecondAfterThePopupStartsClosing) {
  openMainMenu();
  ui().Open_Oder();
  run(0.4f);
  // With no settle time the tap itself takes two frames. The 24 frames that follow end about 0.42
  // s after the release, still too early for the next customer; 12 more bring it to about 0.62 s,
  // past the half second.
  tap("SkipOrder", 0);
  EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 1);
  run(0.4f);
  EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 1);
  run(0.2f);
  EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("NewOrder"), "false");
}

TEST_F(OrderTest, AServedOrderMakesANewOneAndACarriedOverOrderComesBackPlain) {
  PlayerPrefs::SetString("NewOrder", "true");
  // A stored count of 2 makes the order created on opening the third in the cycle, hence the VIP
  // one, and the count wraps to 0.
  PlayerPrefs::SetInt("orderincrement", 2);
  openMainMenu();
  EXPECT_TRUE(vipShown());
  EXPECT_GE(price(), 500);
  EXPECT_EQ(PlayerPrefs::GetString("NewOrder"), "false");

  // Back from washing: same customer, price and requirement, and the plain presentation.
  PlayerPrefs::SetString("gender", "female");
  // 650 lies in the VIP price range, so the plain presentation checked below cannot come from the
  // price.
  PlayerPrefs::SetInt("CurrentOrderPrice", 650);
  PlayerPrefs::SetInt("SpiceLevel", 3);
  PlayerPrefs::SetIntList("ChoiceList", {7, 0, 11});
  engine.LoadScene("2_Main Menu");
  run(0.1f);
  // order() looks its object up on every call, so this reads the manager of the newly loaded scene
  // and not the one from before.
  EXPECT_EQ(order().txPrice->text, "$650");
  EXPECT_TRUE(find("female") && !find("male"));
  EXPECT_TRUE(plainShown());
  // The foods are compared in slot order. A list that came back sorted, as 0, 7, 11, would fail.
  EXPECT_EQ(shownFoods(), (std::vector<int>{7, 0, 11}));
  EXPECT_EQ(requirement().txSpiece->text, "3");
  EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 0) << "a carried-over order is not counted again";
}

TEST_F(OrderTest, ThePortraitInTheOrderPopupShowsTheCustomerTheMenuShowsForAnyStoredGender) {
  // "Male" and the empty text are neither of the two usual values. The test does not fix which
  // figure they give, only that the menu and the popup agree on it.
  for (const char* gender : {"male", "female", "Male", ""}) {
    SCOPED_TRACE(gender);
    PlayerPrefs::SetString("NewOrder", "false");
    PlayerPrefs::SetString("gender", gender);
    openMainMenu();
    const bool boyInMenu = find("male") != nullptr;
    ui().Open_Oder();
    run(0.4f);
    auto* portrait = find("CustomerPortrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetComponent<eng::Image>()->sprite, boyInMenu ? "customer_boy" : "customer_girl");
  }
}

TEST_F(OrderTest, TheRequirementIsThreeDifferentUnlockedFoodsAndASpiceLevel) {
  openMainMenu();
  // Food 2 is listed twice, which must not put it into two slots, and 3 and 4 are missing, so a
  // draw that took the numbers between 0 and 5 as unlocked would be caught.
  PlayerPrefs::SetIntList("foodlist", {0, 1, 2, 2, 5});
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    eng::random::seed(seed);
    requirement().SetRequirment();
    const auto& choice = requirement().choiceIndex;
    ASSERT_EQ(choice.size(), 3u);
    // A set drops duplicates, so three elements left means three different foods.
    EXPECT_EQ(std::set<int>(choice.begin(), choice.end()).size(), 3u);
    for (int food : choice) EXPECT_TRUE(food == 0 || food == 1 || food == 2 || food == 5) << food;
    EXPECT_EQ(PlayerPrefs::GetIntList("ChoiceList"), choice);
    EXPECT_EQ(shownFoods(), choice);
    EXPECT_GE(requirement().SpiceLevel, 1);
    EXPECT_LE(requirement().SpiceLevel, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("SpiceLevel"), requirement().SpiceLevel);
    EXPECT_EQ(requirement().txSpiece->text, std::to_string(requirement().SpiceLevel));
  }

  // The same seed draws the same requirement.
  eng::random::seed(99);
  requirement().SetRequirment();
  // A copy, not a reference: the next draw changes choiceIndex, and a reference would then be
  // compared with itself.
  const auto first = requirement().choiceIndex;
  eng::random::seed(99);
  requirement().SetRequirment();
  EXPECT_EQ(requirement().choiceIndex, first);
}

TEST_F(OrderTest, WithoutThreeDifferentUnlockedFoodsNoRequirementIsDrawn) {
  openMainMenu();
  // Each list leaves fewer than three usable foods: none, two, two with 4 repeated, and two once
  // 30 and -1 are dropped as foods the scene does not have.
  const std::vector<std::vector<int>> lists = {{}, {4, 9}, {4, 4, 4, 9}, {4, 30, 9, -1}};
  for (const auto& list : lists) {
    // Puts a known order into the store and, through LoadRequirement, into the slots, so that the
    // checks can tell an untouched order from a changed one.
    PlayerPrefs::SetIntList("ChoiceList", {1, 2, 3});
    PlayerPrefs::SetIntList("foodlist", list);
    requirement().LoadRequirement();
    requirement().SetRequirment();  // must come back, not draw for ever
    // The failed draw empties the choice in memory, while the stored list and the pictures keep
    // the earlier order.
    EXPECT_TRUE(requirement().choiceIndex.empty());
    EXPECT_EQ(PlayerPrefs::GetIntList("ChoiceList"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shownFoods(), (std::vector<int>{1, 2, 3})) << "the previous pictures stay";
    EXPECT_GE(PlayerPrefs::GetInt("SpiceLevel"), 1);
  }
}

TEST_F(OrderTest, FoodsTheSceneDoesNotHaveAreLeftOutWithOneLine) {
  openMainMenu();
  PlayerPrefs::SetIntList("foodlist", {0, content::kFoodCount, 1, -3, 2});  // one past the last food
  for (std::uint32_t seed = 0; seed < 10; ++seed) {
    eng::random::seed(seed);
    log.clear();
    requirement().SetRequirment();
    const auto& choice = requirement().choiceIndex;
    // Exactly three usable foods remain, so every seed must pick 0, 1 and 2; only their order may
    // differ.
    EXPECT_EQ(std::set<int>(choice.begin(), choice.end()), (std::set<int>{0, 1, 2}));
    // Two entries are unusable, yet they share one line. The log is cleared before each draw, so
    // the count covers that draw alone.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("foodlist") != l.npos; }), 1);
  }

  PlayerPrefs::SetIntList("ChoiceList", {3, 40, 5});
  log.clear();
  requirement().LoadRequirement();
  // 40 has no picture, so its slot stays empty while 3 and 5 are still shown.
  EXPECT_EQ(shownFoods(), (std::vector<int>{3, 5}));
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(OrderTest, AcceptingOpensTheGatheringAndTheRequirementOnceTheTutorialIsOver) {
  PlayerPrefs::SetInt("tutorialsetup", 0);
  PlayerPrefs::SetInt("firstentry", 0);
  // Three different foods are the fewest from which a requirement can be drawn.
  PlayerPrefs::SetIntList("foodlist", {0, 1, 2});
  openMainMenu();
  // Events sent while the menu opened are dropped, since the check at the end compares the whole
  // list and one extra event would fail it.
  analytics.events.clear();
  tap("Open_Oder");
  tap("SwitchScene");
  EXPECT_FALSE(ui().IsMainMenu);
  EXPECT_FALSE(ui().Order_PopUp->gameObject().activeSelf());
  EXPECT_TRUE(ui().IngredentPopup_PopUp->gameObject().activeSelf());
  EXPECT_TRUE(ui().Requirement_PopUp->gameObject().activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_TRUE(GameManager::Pause);
  EXPECT_EQ(PlayerPrefs::GetIntList("ChoiceList").size(), 3u);
  EXPECT_EQ(analytics.events, std::vector<std::string>{"started Ingredients"});
}

TEST_F(OrderTest, LeavingTheGatheringPopupGoesBackToTheMenuWithItsBarsAndTheOrder) {
  PlayerPrefs::SetString("Firsttime", "no");  // the calendar does not open by itself meanwhile
  PlayerPrefs::SetInt("tutorialsetup", 0);
  PlayerPrefs::SetInt("firstentry", 0);
  PlayerPrefs::SetIntList("foodlist", {0, 1, 2});
  openMainMenu();
  // Remembered so that the end of the test can tell whether leaving the popup replaced the order.
  const int orderPrice = PlayerPrefs::GetInt("CurrentOrderPrice");
  tap("Open_Oder");
  tap("SwitchScene");
  // Accepting opens two popups, the gathering and the requirement, and each has its own close
  // button.
  tap("Close_Requirement");
  tap("Close_IngredentPopup");
  EXPECT_TRUE(ui().IsMainMenu);
  for (auto* popup : {&ui().IngredentPopup_PopUp, &ui().Requirement_PopUp, &ui().Order_PopUp})
    EXPECT_FALSE((*popup)->gameObject().activeSelf()) << (*popup)->gameObject().name;
  EXPECT_FALSE(GameManager::Pause);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentOrderPrice"), orderPrice);
  // The bars are back in their places: their buttons are on the screen and take a tap.
  for (const char* control : {"Open_Oder", "Open_ShopPopup", "Open_DressPopup", "Open_Setting"}) {
    auto* button = find(control);
    ASSERT_NE(button, nullptr) << control;
    // A button can exist and still be out of reach, so its width, its opacity together with its
    // parents' and its place within the screen are all checked.
    const eng::Rect place = button->GetComponent<eng::RectTransform>()->screenRect();
    EXPECT_GT(place.width, 1) << control;
    EXPECT_GT(eng::GroupAlpha(*button), 0.99f) << control;
    EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= engine.screenSize.x &&
                place.y + place.height <= engine.screenSize.y)
        << control;
  }

  // The same order can be accepted again.
  tap("Open_Oder");
  tap("SwitchScene");
  EXPECT_TRUE(ui().IngredentPopup_PopUp->gameObject().activeSelf());
  EXPECT_FALSE(ui().IsMainMenu);
}

TEST_F(OrderTest, AVipOrderWhoseAdCannotBeShownKeepsTheOrderPopupOpen) {
  PlayerPrefs::SetString("NewOrder", "true");
  PlayerPrefs::SetInt("orderincrement", 2);
  openMainMenu();
  tap("Open_Oder");
  ASSERT_TRUE(vipShown());
  tap("OpenWatchPopup");
  EXPECT_TRUE(order().watchgpopup->gameObject().activeSelf());
  tap("WatchAd", 0);  // no ad facade in this scene: nothing to show
  EXPECT_TRUE(order().errorpopup->gameObject().activeSelf());
  // Nothing is tapped in these two seconds: the error popup and the watch popup have to close by
  // themselves.
  run(2.0f);
  EXPECT_FALSE(order().errorpopup->gameObject().activeSelf());
  EXPECT_FALSE(order().watchgpopup->gameObject().activeSelf());
  EXPECT_TRUE(ui().Order_PopUp->gameObject().activeSelf());
  EXPECT_FALSE(ui().IngredentPopup_PopUp->gameObject().activeSelf());
  // Game time stays stopped because the order popup is still open.
  EXPECT_EQ(engine.time().timeScale, 0);
}

}  // namespace
