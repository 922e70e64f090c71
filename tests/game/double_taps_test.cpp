#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_purchase_test_support.h"
#include "platform/player_prefs.h"

// A child's second tap comes while the first one's popup is still closing (two clicks 20 to
// 250 ms apart): it must not do the thing again.
namespace {

using menu_purchase_test_support::PastTutorialMenuTest;

struct DoubleTapTest : PastTutorialMenuTest {
  // Two taps on a control, `apart` seconds apart, then time for everything to settle.
  void tapTwice(const std::string& name, float apart) {
    tap(name, apart);
    if (find(name)) tap(name, 0);
    run(1);
  }
};

TEST_F(DoubleTapTest, AConfirmTappedTwiceBuysOnce) {
  struct Case {
    const char* shop;
    std::vector<std::string> toTheConfirm;
    int cashLeft;
    const char* event;
  };
  const std::vector<Case> cases{
      {"food shop", {"Open_ShopPopup", "ShopItem8", "btnBuy"}, 650, "Buy_Food_Item_8"},
      {"wardrobe", {"Open_DressPopup", "ChoicDress2"}, 700, "Buy_DressUp_Item_0"},
  };
  for (const Case& c : cases) {
    for (float apart : {0.02f, 0.1f, 0.25f}) {
      SCOPED_TRACE(std::string(c.shop) + " " + std::to_string(apart));
      freshStore();
      PlayerPrefs::SetInt("tutorialsetup", 0);
      PlayerPrefs::SetString("Firsttime", "no");
      PlayerPrefs::SetInt("TotalCash", 1000);
      events.names.clear();
      openMainMenu();
      for (const auto& name : c.toTheConfirm) tap(name);
      tapTwice("BuyBtn", apart);
      EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), c.cashLeft);
      EXPECT_EQ(ui()._currentScore, c.cashLeft);
      EXPECT_EQ(events.names, std::vector<std::string>{c.event});
      if (std::string(c.shop) == "food shop") {
        EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 8}));
      }
    }
  }
}

TEST_F(DoubleTapTest, ASkipTappedTwiceBringsOneCustomer) {
  openMainMenu();
  tap("Open_Oder", 0.4f);
  tapTwice("SkipOrder", 0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt("orderincrement"), 2) << "one new order, not the VIP after two";
  EXPECT_FALSE(ui().Order_PopUp->gameObject().activeSelf());
}

}  // namespace
