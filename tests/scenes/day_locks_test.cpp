// The day-gated locks of the main menu as the game builds it: the calendar's claims release
// the wardrobe's option 4 and the shop's foods 4 and 7 at once, without a scene reload, and a
// restart keeps what was released. Taps go through the pointer, as a child's would.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "daily/daily_reward_locker.h"
#include "game/order_test_support.h"
#include "platform/date_time_text.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "scenes/main_menu_names.h"
#include "unlocks/item_info_manager.h"
#include "unlocks/item_infos.h"

namespace {

using eng::GameObject;
using order_test_support::MainMenuTest;

struct DayLocksTest : MainMenuTest {
  DayLocksTest() {
    device.forcedCulture = &culture;
    device.clock = [this] {
      return LocalDateTime::from({2027, 1, 5, 9, 0, 0, 0}).value() +
             std::chrono::milliseconds(std::llround(engine.time().realtimeSinceStartup * 1000));
    };
    previousDevice = Device::install(&device);
    PlayerPrefs::SetInt("firstentry", 0);
    PlayerPrefs::SetInt("tutorialsetup", 0);
    PlayerPrefs::SetIntList("foodlist", {0, 1, 2});
  }
  ~DayLocksTest() override { Device::install(previousDevice); }

  // Days 1 .. day - 1 claimed, and `day` waiting to be claimed: the calendar does not open by
  // itself, so the menu starts as a child finds it.
  void waitingDay(int day) {
    for (int d = 1; d <= day; ++d) {
      PlayerPrefs::SetInt("Day" + std::to_string(d) + "_unlock", 1);
      PlayerPrefs::SetInt("Day" + std::to_string(d) + "_collected", d < day ? 1 : 0);
    }
    PlayerPrefs::SetInt("Days", day);
    PlayerPrefs::SetInt("Inprogress", 0);
    PlayerPrefs::SetString("RewardGiven", "yes");
    PlayerPrefs::SetString("Firsttime", "no");
  }
  void claim(int day) {
    tap("open");
    tap("Day" + std::to_string(day));
    ASSERT_EQ(PlayerPrefs::GetInt("Day" + std::to_string(day) + "_collected"), 1);
    if (shown("ItemUnlock_PopUp")) tap("Close_ItemUnlock");
  }
  void restart() {
    engine.LoadScene("2_Main Menu");
    run(0.5f);
  }

  GameObject& option(int tab, int n) {
    return *engine.FindIncludingHidden(scenes::main_menu_names::kChoice[tab] + std::to_string(n));
  }
  bool optionLocked(int tab) { return option(tab, 4).findChild("DayLock")->activeSelf(); }
  std::string lockedTabs() {
    std::string out;
    for (int tab = 0; tab < 4; ++tab) out += optionLocked(tab) ? 'L' : '.';
    return out;
  }
  // Taps option 4 of a tab in the wardrobe and closes it again.
  void chooseOptionFour(int tab) {
    tap("Open_DressPopup");
    tap("OpenTab" + std::to_string(tab + 1));
    tap(option(tab, 4).name);
    tap("Close_Dress");
  }

  ItemInfos& record(const std::string& card) { return *engine.FindIncludingHidden(card)->GetComponent<ItemInfos>(); }
  // A shop food as both its lists show it: "owned", "locked", or "mixed" when they disagree.
  std::string food(int id) {
    std::vector<std::string> states;
    for (const std::string& card : {"ShopItem" + std::to_string(id), "ShelfItem" + std::to_string(id)}) {
      const ItemInfos& r = record(card);
      GameObject& object = *engine.FindIncludingHidden(card);
      const bool dayBadge = object.findChild("DayLock")->activeSelf();
      const bool ownedBadge = object.findChild("Owned")->activeSelf();
      EXPECT_FALSE(r.isBuy || r.isWatchad) << card;
      if (r.isOwned && !r.isLock && ownedBadge && !dayBadge)
        states.push_back("owned");
      else if (r.isLock && !r.isOwned && dayBadge && !ownedBadge)
        states.push_back("locked");
      else
        states.push_back("mixed");
    }
    return states[0] == states[1] ? states[0] : "mixed";
  }
  // The action button the information popup offers for a food.
  std::string shopAction(int id) {
    tap("Open_ShopPopup");
    tap("ShopItem" + std::to_string(id));
    auto& shop = *engine.FindObjectOfType<ItemInfoManager>();
    std::string action;
    for (auto* button : {shop.btnOwn.get(), shop.btnBuy.get(), shop.btnLock.get(), shop.btnWatchAd.get()})
      if (button->activeSelf()) action += button->name;
    tap("Close_ItemInfo");
    tap("Close_Shop");
    return action;
  }

  Culture culture = cultureForLocale("en_US");
  DesktopDevice device;
  Device* previousDevice = nullptr;
};

TEST_F(DayLocksTest, TheClaimOfDaySevenFreesTheHairAtOnceAndARestartKeepsIt) {
  waitingDay(7);
  openMainMenu();
  EXPECT_EQ(lockedTabs(), ".LLL") << "day 6 brought the dress";
  // A locked option cannot be chosen; its calendar wobbles instead, while the wardrobe holds
  // game time.
  tap("Open_DressPopup");
  tap("OpenTab2");
  GameObject& calendar = *option(1, 4).findChild("DayLock")->findChild("Icon");
  tap(option(1, 4).name, 0.05f);
  EXPECT_NE(calendar.localScale().x, 1);
  run(0.5f);
  EXPECT_FLOAT_EQ(calendar.localScale().x, 1);
  tap("Close_Dress");
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 1);
  const eng::Ref<GameObject> hairLock(option(1, 4).findChild("DayLock"));

  claim(7);
  EXPECT_TRUE(hairLock) << "the same scene, not a reload";
  EXPECT_EQ(lockedTabs(), "..LL");
  chooseOptionFour(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 4);
  chooseOptionFour(2);
  EXPECT_EQ(PlayerPrefs::GetInt("Item3"), 1) << "the hat waits for day 8";

  restart();
  EXPECT_EQ(lockedTabs(), "..LL");
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 4);
  EXPECT_TRUE(engine.Find("Keeper")->findChild("Hair4")->activeSelf());
}

TEST_F(DayLocksTest, FoodFourIsOwnedInBothListsAfterTheClaimOfDayTwo) {
  waitingDay(2);
  openMainMenu();
  EXPECT_EQ(food(4), "locked");
  EXPECT_EQ(shopAction(4), "btnLock");

  claim(2);
  EXPECT_EQ(food(4), "owned");
  EXPECT_EQ(food(7), "locked");
  EXPECT_EQ(shopAction(4), "btnOwn");
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 4}));

  restart();
  EXPECT_EQ(food(4), "owned");
  EXPECT_EQ(food(7), "locked");
  EXPECT_EQ(shopAction(4), "btnOwn");
}

// After the last present everything the calendar gives is free; a day that never comes keeps
// its lock through every check and every start.
TEST_F(DayLocksTest, NineDaysFreeEveryPresentAndDayElevenNeverComes) {
  waitingDay(9);
  openMainMenu();
  EXPECT_EQ(lockedTabs(), "...L");
  auto& neverObject = *GameObject::Create("Day 11 item");
  Larkspur::Singleton<DailyRewardLocker>::Instance()->dailyLocks.push_back({"never", 11, eng::Ref<GameObject>(&neverObject)});

  claim(9);
  EXPECT_EQ(lockedTabs(), "....");
  EXPECT_TRUE(neverObject.activeSelf());
  EXPECT_EQ(food(4), "owned");
  EXPECT_EQ(food(7), "owned");
  chooseOptionFour(3);
  EXPECT_EQ(PlayerPrefs::GetInt("Item4"), 4);

  PlayerPrefs::SetInt("Day10_collected", 1);
  restart();
  EXPECT_EQ(lockedTabs(), "....");
  auto& again = *GameObject::Create("Day 11 item");
  auto& locker = *Larkspur::Singleton<DailyRewardLocker>::Instance();
  locker.dailyLocks.push_back({"never", 11, eng::Ref<GameObject>(&again)});
  locker.UnlockCheck();
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Item4"), 4);
}

}  // namespace
