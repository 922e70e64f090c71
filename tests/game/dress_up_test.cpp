/*
 * Exercises the wardrobe popup of the real main menu: what is worn, which buttons look pressed,
 * how tabs switch and how locked options behave. Choices live in the keys "Item1" to "Item4" for
 * dress, hair, hats and table, and they count from 1, while the look and button arrays count from
 * 0. Most tests write keys before openMainMenu, because the menu reads them as it starts, and then
 * act through taps or direct calls and compare keys, looks and buttons. The price tests add a
 * second state, the cash, held both in the store and in the UI.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/popup_animator.h"
#include "menu_purchase_test_support.h"
#include "platform/player_prefs.h"
#include "toolkit/game_manager.h"
#include "unlocks/dress_up_manager.h"
#include "unlocks/price_base_lock.h"
#include "unlocks/price_lock.h"

namespace {

using menu_purchase_test_support::PastTutorialMenuTest;

// The main menu as the game builds it, past the tutorial.
struct DressUpTest : PastTutorialMenuTest {
  DressUpManager& wardrobe() { return *engine.FindObjectOfType<DressUpManager>(); }
  // The options of a look array that show, counted from 0.
  static std::vector<int> shownLooks(const DressUpManager::Looks& looks) {
    std::vector<int> shownOnes;
    for (std::size_t i = 0; i < looks.size(); ++i)
      if (looks[i]->activeSelf()) shownOnes.push_back(static_cast<int>(i));
    return shownOnes;
  }
  // The pressed buttons of an array, counted from 0: pressColor and not clickable.
  std::vector<int> pressed(const DressUpManager::Buttons& buttons) {
    // Also checks every button on the way: the pressed colour and being not clickable must go
    // together, so a mismatch fails the calling test even if the returned list is right.
    std::vector<int> pressedOnes;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const auto& color = buttons[i]->gameObject().GetComponent<eng::Image>()->color;
      const bool marked = color.r == wardrobe().pressColor.r && color.g == wardrobe().pressColor.g &&
                          color.b == wardrobe().pressColor.b;
      EXPECT_EQ(marked, !buttons[i]->interactable) << i;
      if (marked) pressedOnes.push_back(static_cast<int>(i));
    }
    return pressedOnes;
  }
  // The world keeper's overlay of that name follows the wardrobe.
  bool keeperWears(const std::string& look) {
    // A missing keeper or overlay counts as not worn.
    auto* keeper = engine.Find("Keeper");
    auto* overlay = keeper ? keeper->findChild(look) : nullptr;
    return overlay && overlay->activeSelf();
  }
};

TEST_F(DressUpTest, AFreshInstallWearsTheFirstOptionsWithTheirButtonsPressed) {
  openMainMenu();
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(PlayerPrefs::GetInt("Item" + std::to_string(slot)), 1) << slot;
  auto& w = wardrobe();
  for (const auto* looks : {&w.dress, &w.hairs, &w.hats, &w.table}) EXPECT_EQ(shownLooks(*looks), std::vector<int>{0});
  for (const auto* buttons : {&w.UiDressButton, &w.UiHairButton, &w.UiHatsButton, &w.UiTableButton})
    EXPECT_EQ(pressed(*buttons), std::vector<int>{0});
  EXPECT_TRUE(keeperWears("Dress1"));
  EXPECT_FALSE(keeperWears("Dress2"));
}

TEST_F(DressUpTest, AStoredHairIsShownAndOnlyADressChoiceEndsTheDressUpTutorial) {
  // Stored 3 is the third option, so index 2 in the arrays and "Hair3" on the keeper.
  PlayerPrefs::SetInt("Item2", 3);
  PlayerPrefs::SetInt("tutorialsetup2", 1);
  openMainMenu();
  auto& w = wardrobe();
  EXPECT_EQ(shownLooks(w.hairs), std::vector<int>{2});
  EXPECT_EQ(pressed(w.UiHairButton), std::vector<int>{2});
  EXPECT_TRUE(keeperWears("Hair3"));

  tap("Open_DressPopup");
  tap("OpenTab2");
  tap("ChoicHair1");
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 1);
  EXPECT_EQ(pressed(w.UiHairButton), std::vector<int>{0});
  tap("OpenTab3");
  tap("ChoicHats1");
  tap("OpenTab4");
  tap("ChoicTable1");
  // Hair, hats and table have each been chosen by now and the flag is still 1; the dress choice
  // that follows is what clears it.
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup2"), 1);
  w.ChoicDress(1);
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup2"), 0);
  // Gives the keeper some frames to follow the wardrobe before its overlay is checked.
  run(0.1f);
  EXPECT_TRUE(keeperWears("Hair1"));
}

TEST_F(DressUpTest, AStoredNumberOutOfRangeShowsOptionOneAndKeepsTheKey) {
  // One number above the range and one below it, since 0 is not an option when counting starts at
  // 1.
  PlayerPrefs::SetInt("Item2", 9);
  PlayerPrefs::SetInt("Item4", 0);
  openMainMenu();
  auto& w = wardrobe();
  EXPECT_EQ(shownLooks(w.hairs), std::vector<int>{0});
  EXPECT_EQ(pressed(w.UiHairButton), std::vector<int>{0});
  EXPECT_EQ(shownLooks(w.table), std::vector<int>{0});
  // The fallback affects only what is shown. The stored numbers stay as they were until the player
  // chooses again.
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("Item4"), 0);
  // Counted, not just searched for, so that a line repeated on each refresh would fail.
  EXPECT_EQ(std::count(log.begin(), log.end(), "dress-up: \"Item2\" holds 9, which is no hair option; showing option 1"), 1);
  EXPECT_TRUE(logged("dress-up: \"Item4\" holds 0, which is no table option; showing option 1"));
  // The player's next choice is stored as usual.
  w.ChoicHair(2);
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 2);
}

TEST_F(DressUpTest, OpeningATabClosesEveryPanelAndOpensItsOwn) {
  openMainMenu();
  tap("Open_DressPopup");
  auto& w = wardrobe();
  EXPECT_EQ(pressed(w.UiButton), std::vector<int>{0}) << "the popup opens on the first tab";
  // Tabs count from 1, so tab 2 owns panel index 1.
  w.OpenTab(2);
  // Right after the call every panel is animating, the one that opens as well as those that close.
  for (std::size_t panel = 0; panel < w.popUiUps.size(); ++panel)
    EXPECT_TRUE(w.popUiUps[panel]->isPlaying()) << panel;
  run(0.5f);
  // Half a second later the animations are over: scale 1 for the tab's own panel, 0 for the
  // others.
  for (std::size_t panel = 0; panel < w.popUiUps.size(); ++panel)
    EXPECT_FLOAT_EQ(w.popUiUps[panel]->gameObject().localScale().x, panel == 1 ? 1.0f : 0.0f) << panel;
  EXPECT_EQ(pressed(w.UiButton), std::vector<int>{1});
  EXPECT_TRUE(shown("ChoicHair3"));

  // The tab chosen last is not remembered: reopening the popup starts on the first one again.
  tap("Close_Dress");
  tap("Open_DressPopup");
  EXPECT_EQ(pressed(w.UiButton), std::vector<int>{0});
}

TEST_F(DressUpTest, APricedOptionIsBoughtOnceWithExactlyItsPrice) {
  // One less than the hat's price of 400, to test the limit from below.
  PlayerPrefs::SetInt("TotalCash", 399);
  openMainMenu();
  tap("Open_DressPopup");
  tap("OpenTab3");
  // 1 in this key means still locked by price; the purchase below turns it into 0.
  EXPECT_EQ(PlayerPrefs::GetInt("HatPrice2"), 1);
  EXPECT_TRUE(shown("ChoicHats2"));
  auto& shop = *engine.FindObjectOfType<PriceBaseLock>();
  // The shop's index 2 is the hat that the key and the button number as 2 among the hats. The same
  // index appears in the purchase event.
  PriceLock& hatLock = *shop.itemDetails[2].priceLocks;
  EXPECT_EQ(hatLock.price, 400);
  EXPECT_TRUE(hatLock.itemlock->activeSelf());

  // One short: the error shows, nothing is taken.
  shop.OpenBuyPopup(2);
  EXPECT_EQ(shop.txPrice->text, "400");
  shop.BuyBtn();
  EXPECT_TRUE(shop.errorpopup->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 399);
  // The error popup goes away by itself within this time.
  run(2.5f);
  EXPECT_FALSE(shop.errorpopup->gameObject().activeSelf());

  // The store and the UI's running score hold the cash separately, so both are set; writing the
  // key alone would leave the score behind.
  PlayerPrefs::SetInt("TotalCash", 400);
  ui()._currentScore = 400;
  shop.OpenBuyPopup(2);
  shop.BuyBtn();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
  EXPECT_EQ(ui()._currentScore, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("HatPrice2"), 0);
  EXPECT_FALSE(hatLock.itemlock->activeSelf());
  EXPECT_EQ(events.names, std::vector<std::string>{"Buy_DressUp_Item_2"});
  run(0.5f);
  tap("ChoicHats2");
  EXPECT_EQ(PlayerPrefs::GetInt("Item3"), 2);
}

// The veil covers its card wholly, corners too: no tap near the edge reaches the option under it.
TEST_F(DressUpTest, ALockedOptionsVeilTakesTapsToTheEdgesOfItsCard) {
  openMainMenu();
  tap("Open_DressPopup");
  eng::GameObject& option = *find("ChoicDress4");
  int answered = 0;
  // The test's own listener is added to the veil's button, so each tap that reaches the veil is
  // counted.
  option.findChild("DayLock")->GetComponent<eng::Button>()->onClick.AddListener([&answered] { ++answered; });
  const eng::Rect card = option.GetComponent<eng::RectTransform>()->screenRect();
  // Four points, each 3 units inside a corner. For a card at x 10 that is 100 wide, the taps land
  // at x 13 and 107.
  for (const eng::Vec2 at : {eng::Vec2{card.x + 3, card.y + 3}, eng::Vec2{card.x + card.width - 3, card.y + 3},
                             eng::Vec2{card.x + 3, card.y + card.height - 3},
                             eng::Vec2{card.x + card.width - 3, card.y + card.height - 3}}) {
    engine.input().pointerDown(at);
    // Frames run between press and release so that the engine sees both, and the longer wait
    // afterwards keeps the four taps apart.
    run(0.02f);
    engine.input().pointerUp(at);
    run(0.5f);
  }
  EXPECT_EQ(answered, 4) << "the day lock answered each tap";
  // A tap that slipped through to the option would have stored 4 here.
  EXPECT_EQ(PlayerPrefs::GetInt("Item1"), 1) << "the locked dress was not worn";
}

TEST_F(DressUpTest, AnOptionNotLockedByPriceCreatesNoKey) {
  openMainMenu();
  auto overlay = eng::GameObject::Create("Overlay");
  // Only the key name and the overlay are set; nothing marks this lock as priced. It must then
  // neither write its key nor hide the overlay.
  auto& lock = eng::GameObject::Create("Free")->AddComponent<PriceLock>();
  lock.playerPrefName = "FreeDress";
  lock.itemlock = eng::Ref<eng::GameObject>(overlay.get());
  run(0.1f);
  EXPECT_FALSE(PlayerPrefs::HasKey("FreeDress"));
  EXPECT_TRUE(overlay->activeSelf());
}

}  // namespace
