/*
 * Plays the food shop on the real main-menu scene: a test stores cash, level or food list, opens
 * the shop, taps cards and buttons by name, then compares the stored values, the item records and
 * the popups. A food has two records, one on its ShopItem card in the grid and one on its
 * ShelfItem card on the shelf, and a purchase or level-up must change both. Where stored data
 * cannot bring about a state, tests edit the records in place and call ItemInfoManager directly.
 * Starting values have to be stored before openShop, because the menu is built from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/popup_animator.h"
#include "engine/scroll_view.h"
#include "menu_purchase_test_support.h"
#include "platform/player_prefs.h"
#include "serving/progress_manager.h"
#include "toolkit/game_manager.h"
#include "unlocks/item_info_manager.h"
#include "unlocks/food_table.h"
#include "unlocks/item_infos.h"
#include "unlocks/state_lock.h"

namespace {

using menu_purchase_test_support::PastTutorialMenuTest;

// The main menu as the game builds it, past the tutorial, with the shop open.
struct ShopTest : PastTutorialMenuTest {
  // Runs ahead of the test body, so the list is in place before openShop. Expected lists extend
  // it: buying food 8 gives {0, 1, 2, 8}.
  ShopTest() { PlayerPrefs::SetIntList("foodlist", {0, 1, 2}); }

  void openShop() {
    openMainMenu();
    tap("Open_ShopPopup");
  }
  // The lookup is dereferenced at once, so call this only after openShop.
  ItemInfoManager& shop() { return *engine.FindObjectOfType<ItemInfoManager>(); }
  // Searches hidden objects too, because the shelf's cards are hidden while the grid is showing.
  ItemInfos& record(const std::string& card) { return *engine.FindIncludingHidden(card)->GetComponent<ItemInfos>(); }
  // The one action button the information popup offers ("" when not exactly one).
  std::string action() {
    // Collecting the visible buttons, rather than stopping at the first, makes a doubled state
    // show up: btnBuy alone gives "btnBuy", but btnBuy together with btnLock gives "" and fails
    // the comparison.
    std::vector<std::string> shownButtons;
    for (auto* button : {shop().btnOwn.get(), shop().btnBuy.get(), shop().btnLock.get(), shop().btnWatchAd.get()})
      if (button->activeSelf()) shownButtons.push_back(button->name);
    return shownButtons.size() == 1 ? shownButtons.front() : "";
  }
  // An unset reference also gives false, so a false result alone does not prove that the popup
  // exists.
  bool popupShown(const eng::Ref<eng::PopupAnimator>& popup) { return popup && popup->gameObject().activeSelf(); }
  // The card opens the information popup, btnBuy the buy popup, and BuyBtn confirms. Nothing is
  // checked here, so the caller must have the shop open and enough cash stored.
  void buy(int food) {
    tap("ShopItem" + std::to_string(food));
    tap("btnBuy");
    tap("BuyBtn");
  }
};

TEST_F(ShopTest, CashEqualToThePriceBuysTheFoodAndLeavesNothing) {
  // Exactly the price of food 8: 350 - 350 leaves 0. A purchase that demanded more cash than the
  // price would fail here.
  PlayerPrefs::SetInt("TotalCash", 350);
  openShop();
  tap("ShopItem8");
  EXPECT_EQ(action(), "btnBuy");
  EXPECT_EQ(find("btnBuy")->findChild("Caption")->GetComponent<eng::Label>()->text, "$350");
  tap("btnBuy");
  EXPECT_EQ(shop().txPrice->text, "350") << "the buy popup shows the price without a sign";
  tap("BuyBtn");

  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
  EXPECT_EQ(ui()._currentScore, 0);
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 8}));
  // The key reads 1 while the food is unpaid, as the refused purchase in the next test shows, and
  // 0 once it is bought.
  EXPECT_EQ(PlayerPrefs::GetInt("FoodPrice8"), 0);
  EXPECT_EQ(events.names, std::vector<std::string>{"Buy_Food_Item_8"});
  for (const char* card : {"ShopItem8", "ShelfItem8"}) {
    EXPECT_TRUE(record(card).isOwned) << card;
    EXPECT_FALSE(record(card).isBuy) << card;
    EXPECT_TRUE(engine.FindIncludingHidden(card)->findChild("Owned")->activeSelf()) << card;
  }
  EXPECT_FALSE(popupShown(ui().ItemInfo_PopUp));
  EXPECT_FALSE(popupShown(shop().buypopup));
  EXPECT_TRUE(popupShown(ui().Shop_PopUp));
  EXPECT_FALSE(GameManager::Pause);
  EXPECT_EQ(engine.time().timeScale, 1);

  // Opening the same card again proves that the popup reads the changed record: the button was
  // btnBuy before the purchase.
  tap("ShopItem8");
  EXPECT_EQ(action(), "btnOwn");
}

TEST_F(ShopTest, OneShortShowsTheErrorForOneAndAHalfRealSecondsAndTakesNothing) {
  // One below the price of 350, the closest amount that must be refused.
  PlayerPrefs::SetInt("TotalCash", 349);
  openShop();
  tap("ShopItem8");
  tap("btnBuy", 0.3f);
  tap("BuyBtn", 0);
  EXPECT_TRUE(popupShown(shop().errorpopup));
  EXPECT_EQ(engine.time().timeScale, 0) << "the information popup still holds the game";
  // The waits add up to 0.5, 1.3 and 1.9 seconds. The error must still show at 1.3 and be gone at
  // 1.9, which brackets one and a half. With timeScale at 0, a timer on game time would never run
  // out.
  run(0.5f);
  EXPECT_FALSE(popupShown(shop().buypopup));
  run(0.8f);
  EXPECT_TRUE(popupShown(shop().errorpopup));
  run(0.6f);
  EXPECT_FALSE(popupShown(shop().errorpopup));
  // The error goes away by itself, but the information popup under it stays open and keeps the
  // game paused.
  EXPECT_TRUE(popupShown(ui().ItemInfo_PopUp));
  EXPECT_TRUE(GameManager::Pause);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 349);
  EXPECT_EQ(PlayerPrefs::GetInt("FoodPrice8"), 1);
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(events.names.empty());
}

TEST_F(ShopTest, EachFoodOffersTheButtonOfItsState) {
  // Level 3 puts food 3 on sale and leaves food 6 one level short, so the table covers both sides
  // of the level lock.
  PlayerPrefs::SetInt("ProgreesLevel", 3);
  openShop();
  struct Case {
    int food;
    const char* action;
    // Null where the food has no lock text to compare; txLevel is then not checked.
    const char* unlockText;
  };
  for (const Case& c : std::vector<Case>{{0, "btnOwn", nullptr},
                                         {3, "btnBuy", nullptr},
                                         {6, "btnLock", "Unlock At Lv 4"},
                                         {7, "btnLock", "Unlock At Day 3"},
                                         {9, "btnWatchAd", nullptr}}) {
    tap("ShopItem" + std::to_string(c.food));
    EXPECT_EQ(action(), c.action) << c.food;
    EXPECT_EQ(shop().txName->text, content::food(c.food).name) << c.food;
    EXPECT_TRUE(shown("ItemImage" + std::to_string(c.food))) << c.food;
    if (c.unlockText) {
      EXPECT_EQ(shop().txLevel->text, c.unlockText) << c.food;
    }
    tap("Close_ItemInfo");
  }
}

TEST_F(ShopTest, ThePopupReadsBothListsAndTheDayBeforeTheLevel) {
  openShop();
  ItemInfoManager& manager = shop();
  ItemInfos& first = *manager.itemDetail[4];
  ItemInfos& second = *manager.itemDetail2[4];
  // The day wins while it is not zero: Days 3 with Level 5 reads "Unlock At Day 3", and only after
  // Days drops to 0 does the text become "Unlock At Lv 5".
  first.Days = 3;
  first.Level = 5;
  manager.OpenMessage(4);
  EXPECT_EQ(manager.txLevel->text, "Unlock At Day 3");
  first.Days = 0;
  manager.OpenMessage(4);
  EXPECT_EQ(manager.txLevel->text, "Unlock At Lv 5");

  second.isOwned = true;  // owned in the second list only
  manager.OpenMessage(4);
  EXPECT_EQ(action(), "btnOwn");
  // A food whose records say nothing leaves the buttons as the last food left them.
  for (ItemInfos* r : {&first, &second}) r->isOwned = r->isLock = r->isBuy = r->isWatchad = false;
  // Food 0 is owned, so opening it leaves btnOwn showing. Food 4 then still shows btnOwn although
  // neither of its records is marked owned any more.
  manager.OpenMessage(0);
  manager.OpenMessage(4);
  EXPECT_EQ(action(), "btnOwn");
}

TEST_F(ShopTest, BuyingFoodFourUnlocksItWhenBothItsListsCarryALock) {
  PlayerPrefs::SetInt("TotalCash", 1000);
  openShop();
  ItemInfoManager& manager = shop();
  // Food 4 comes with the calendar; it has no cash lock, so the purchase refuses.
  manager.ItemNumber = 4;
  // ItemNumber was set by hand, so BuyBtn acts on food 4 without the popup having been opened for
  // it.
  manager.BuyBtn();
  EXPECT_TRUE(logged("food shop: food 4 lacks a record or a state lock in one of its lists; nothing is bought"));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 1000);
  EXPECT_TRUE(events.names.empty());

  // Both records get a lock, since one list without it is enough for the purchase to refuse. The
  // price of 120 then takes the cash from 1000 to 880.
  for (ItemInfos* r : {manager.itemDetail[4].get(), manager.itemDetail2[4].get()}) {
    auto& lock = r->gameObject().AddComponent<StateLock>();
    lock.useStoredKeys = true;
    lock.ispriced = true;
    lock.playerpreflevelName = "FoodLevel4";
    lock.playerpreflevellPrice = "FoodPrice4";
    r->Prices = 120;
  }
  manager.OpenMessage(4);
  manager.BuyBtn();
  EXPECT_EQ(events.names, std::vector<std::string>{"Buy_Food_Item_4"});
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 880);
  EXPECT_TRUE(manager.itemDetail[4]->isOwned);
  EXPECT_TRUE(manager.itemDetail2[4]->isOwned);
}

TEST_F(ShopTest, ALevelUpPutsTheLevelLockedFoodUpForSaleWithoutAReload) {
  PlayerPrefs::SetInt("ProgreesLevel", 2);
  // With the bar at 2 on level 2, the single AddProgress call below is enough to reach level 3.
  PlayerPrefs::SetFloat("ProgressBar", 2);
  openShop();
  // Closing the shop first means the level-up has to update cards that are out of view.
  tap("Close_Shop");
  ASSERT_TRUE(record("ShopItem3").isLock);
  ASSERT_TRUE(engine.FindIncludingHidden("ShopItem3")->findChild("Level")->activeSelf());
  // The level lock reads as the level's number alone, for a child who cannot read words yet.
  for (const char* card : {"ShopItem3", "ShelfItem3"}) {
    std::vector<std::string> texts;
    // Walks the whole subtree under "Level" with a stack, gathering the text of each label, so an
    // extra label with words would break the match with {"3"}.
    std::vector<const eng::GameObject*> open{engine.FindIncludingHidden(card)->findChild("Level")};
    while (!open.empty()) {
      const eng::GameObject* next = open.back();
      open.pop_back();
      if (auto* label = next->GetComponent<eng::Label>()) texts.push_back(label->text);
      for (auto& child : next->children()) open.push_back(child.get());
    }
    EXPECT_EQ(texts, std::vector<std::string>{"3"}) << card;
  }

  PlayerPrefs::SetInt("AllowProgressBar", 1);
  engine.FindObjectOfType<ProgressManager>()->AddProgress();
  run(2);
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 3);
  for (const char* card : {"ShopItem3", "ShelfItem3"}) {
    EXPECT_TRUE(record(card).isBuy) << card;
    auto* item = engine.FindIncludingHidden(card);
    EXPECT_TRUE(item->findChild("Price")->activeSelf()) << card;
    EXPECT_FALSE(item->findChild("Level")->activeSelf()) << card;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("FoodLevel3"), 0);
  EXPECT_TRUE(record("ShopItem6").isLock) << "level 4 is still ahead";
}

TEST_F(ShopTest, TheShelfStartsHiddenAndBothListsStayInStep) {
  // Food 6 unlocks at level 4, and buying it takes the balance from 400 to 0.
  PlayerPrefs::SetInt("TotalCash", 400);
  PlayerPrefs::SetInt("ProgreesLevel", 4);
  openShop();
  EXPECT_FALSE(shown("ShopShelf"));
  buy(6);
  tap("ShelfView");
  EXPECT_TRUE(shown("ShopShelf"));
  EXPECT_FALSE(shown("ShopGrid"));
  // The shelf scrolls sideways; food 6 lies beyond its window until then.
  auto& shelf = *find("ShopShelf")->GetComponent<eng::ScrollView>();
  // With nothing to scroll, half of the largest offset would be 0 and the move below would prove
  // nothing.
  EXPECT_GT(shelf.maxOffset().x, 0);
  shelf.setOffset({shelf.maxOffset().x / 2, 0});
  run(0.1f);
  tap("ShelfItem6");
  EXPECT_TRUE(ui().ItemInfo_PopUp->gameObject().activeSelf());
  EXPECT_EQ(action(), "btnOwn");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
}

// However many foods there are, a finger reaches each card of the grid: the rows below its
// window come up with a drag, and a tap on the card then opens that food.
TEST_F(ShopTest, AFingerReachesEveryFoodOfTheGrid) {
  openShop();
  const auto card = [](int food) { return "ShopItem" + std::to_string(food); };
  const auto centre = [&](int food) { return find(card(food))->GetComponent<eng::RectTransform>()->screenRect().center(); };
  // The height between cards 0 and 4 serves as one row, which fits a grid of four cards to a row.
  const float rowStep = centre(4).y - centre(0).y;
  for (int food = 0; food < content::kFoodCount; ++food) {
    // Foods are visited in ascending order, so dragging up is enough and each search goes on from
    // the last position. The cap on drags turns an unreachable card into a failed assertion
    // instead of an endless loop.
    for (int drags = 0; !inSight(card(food), "ShopGrid") && drags < content::kFoodCount; ++drags) dragUp("ShopGrid", rowStep);
    ASSERT_TRUE(inSight(card(food), "ShopGrid")) << food;
    tap(card(food));
    EXPECT_EQ(shop().txName->text, content::food(food).name) << food;
    tap("Close_ItemInfo");
  }
}

}  // namespace
