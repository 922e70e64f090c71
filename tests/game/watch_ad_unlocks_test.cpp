/*
 * Plays the ad unlocks through the real main menu by tapping its buttons, from the shop or
 * wardrobe to the offer, the ad and back. The ad facade runs on scripted libraries, so each test
 * chooses how the ad ends. Results are read both from the stored keys and from what the menu
 * shows, and a second start() on the same store checks that they last. Foods and wardrobe options
 * share the ad steps but have their own offer canvas, lock keys and analytics event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "ads/rewarded_offer_flow.h"
#include "game/ad_test_fakes.h"
#include "unlocks/unlocked_foods_all_foods.h"
#include "order_test_support.h"
#include "platform/player_prefs.h"
#include "toolkit/game_manager.h"
#include "ui/offer_error_popup.h"
#include "unlocks/dress_up_manager.h"
#include "unlocks/item_infos.h"
#include "unlocks/watch_ad_managers.h"

namespace {

using order_test_support::kFrame;
using order_test_support::MainMenuTest;

// The main menu as the game builds it, past the tutorial, with an ad facade on scripted ad
// libraries: a test decides whether the rewarded ad fills, is watched to the end or is closed.
struct WatchAdUnlocksTest : MainMenuTest {
  WatchAdUnlocksTest() {
    previousAds = AdPlatform::install({&primary, &second, &consent});
    previousEvents = AnalyticsClient::install(&events);
    MobAdsNetwork::adsInitializedThisLaunch = true;  // no start-up sequence in these scenes
    // These writes need a store to be in place already, which the base class has to see to. They
    // come before the menu is opened so that it starts with them.
    PlayerPrefs::SetInt("tutorialsetup", 0);
    PlayerPrefs::SetString("Firsttime", "no");  // the calendar does not open by itself
    PlayerPrefs::SetIntList("foodlist", {0, 1, 2});
  }
  ~WatchAdUnlocksTest() override {
    // The engine belongs to the base class and so outlives the fakes declared here. The facade is
    // therefore destroyed now, with one frame for that to take effect, before the fakes go and the
    // earlier services return.
    if (auto* facade = MobAdsNetwork::instance.get()) eng::Destroy(&facade->gameObject());
    engine.step(kFrame);
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    AnalyticsClient::install(previousEvents);
    AdPlatform::install(previousAds);
  }

  // A start of the game: game time running, the facade of the start-up scene, then the main
  // menu. The store is kept, as it is on the device.
  void start() {
    // A popup stops game time, so a start after one that was left open would otherwise begin with
    // the clock standing still.
    engine.time().timeScale = 1;
    // Only the first start in a test creates the facade. Later ones find it and reopen the menu
    // alone, which avoids a second copy.
    if (!MobAdsNetwork::instance) {
      engine.LoadSceneNow(0);
      eng::GameObject::Create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
      engine.step(kFrame);
    }
    openMainMenu();
  }
  // A rewarded ad is ready when the child asks for one.
  std::shared_ptr<ad_fakes::Ad> rewardedReady() {
    // The fake can only fill a request that has been made. The ad it returns is the handle with
    // which watch() earns the reward and closes the ad.
    MobAdsNetwork::instance->CreateAndLoadRewardedAd();
    return primary.fill(FullScreenFormat::Rewarded);
  }
  // What the child does with the ad: watches it to the end, closes it early, or there is none.
  enum class Ending { WatchedToTheEnd, ClosedEarly, NoAd };
  void watch(Ending ending) {
    // The ad has to be ready before the button is tapped, as the tap decides between showing it
    // and reporting the error.
    const auto ad = ending == Ending::NoAd ? nullptr : rewardedReady();
    tap("WatchAd", 0);
    // Returns without running further frames, so the caller can see the error in the state right
    // after the tap.
    if (!ad) return;
    // A failed assertion leaves only this helper; the calling test carries on with its own checks.
    ASSERT_EQ(ad->shows, 1) << "the ad is on the screen";
    if (ending == Ending::WatchedToTheEnd) ad->earn();
    // The reward is handled in a frame of its own before the ad closes. An ad closed early takes
    // the same path without the reward, and the half second after it gives the popups time to
    // settle.
    engine.step(kFrame);
    ad->close();
    run(0.5f);
  }

  void openFood(int food) {
    tap("Open_ShopPopup");
    tap("ShopItem" + std::to_string(food));
  }
  // Tabs count from 1 here, but lock keys and wardrobeLockShown() count from 0. The hair is tab 2,
  // stored under Item2, while its lock is Cloth1 and wardrobeLockShown(1).
  void openTab(int tab) {
    tap("Open_DressPopup");
    tap("OpenTab" + std::to_string(tab));
  }
  ItemInfos& record(const std::string& card) { return *engine.FindIncludingHidden(card)->GetComponent<ItemInfos>(); }
  // Reads the badge's own switch, so the answer does not depend on whether the list around it is
  // open.
  bool badgeShown(const std::string& card, const char* badge) {
    return engine.FindIncludingHidden(card)->findChild(badge)->activeSelf();
  }
  // The one action button the information popup offers ("" when not exactly one).
  std::string action() {
    std::vector<std::string> offered;
    for (const char* button : {"btnOwn", "btnBuy", "btnLock", "btnWatchAd"})
      if (shown(button)) offered.push_back(button);
    // No button and several buttons both give an empty string, so comparing with one name also
    // proves that the others are hidden.
    return offered.size() == 1 ? offered.front() : "";
  }
  // Both offer canvases use the same child names, so the search has to start from the canvas; a
  // search by child name alone could find the wrong one.
  bool offerShown(const char* canvas) { return engine.FindIncludingHidden(canvas)->findChild("watchgpopup")->activeSelf(); }
  const std::string& offerPicture(const char* canvas) {
    return engine.FindIncludingHidden(canvas)->findChild("Picture")->GetComponent<eng::Image>()->sprite;
  }
  bool errorShown(const char* canvas) { return engine.FindIncludingHidden(canvas)->findChild("errorpopup")->activeSelf(); }
  bool wardrobeLockShown(int tab) {
    // One lockable option per tab, indexed from 0 to 3 without a range check.
    static const char* const kOptions[] = {"ChoicDress3", "ChoicHair3", "ChoicHats3", "ChoicTable3"};
    return engine.FindIncludingHidden(kOptions[tab])->findChild("WatchAdLock")->activeSelf();
  }

  ad_fakes::Primary primary;
  ad_fakes::Second second;
  ad_fakes::Consent consent;
  ad_fakes::Analytics events;
  AdPlatform::Services previousAds;
  AnalyticsClient* previousEvents = nullptr;
};

TEST_F(WatchAdUnlocksTest, AFoodWatchedToTheEndIsOwnedInBothListsJoinsTheOrdersAndStaysAfterARestart) {
  start();
  for (const char* key : {"FoodAd0", "FoodAd1", "FoodAd2"}) EXPECT_EQ(PlayerPrefs::GetString(key), "Lock") << key;
  for (const char* card : {"ShopItem9", "ShelfItem9"}) {
    EXPECT_TRUE(record(card).isWatchad) << card;
    EXPECT_TRUE(badgeShown(card, "WatchadState")) << card;
    EXPECT_FALSE(badgeShown(card, "Owned")) << card;
  }

  // Food 9 is behind FoodAd1 and food 11 behind FoodAd2: the number in the key is a position among
  // the ad foods, not the food's own number.
  openFood(9);
  EXPECT_EQ(action(), "btnWatchAd");
  tap("btnWatchAd");
  EXPECT_TRUE(offerShown("FoodOfferCanvas"));
  EXPECT_EQ(offerPicture("FoodOfferCanvas"), "food_9");
  EXPECT_EQ(engine.time().timeScale, 0);
  watch(Ending::WatchedToTheEnd);

  EXPECT_EQ(PlayerPrefs::GetString("FoodAd1"), "UnLock");
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 9}));
  EXPECT_EQ(AllFoods::UnlockedFoods(), (std::vector<int>{0, 1, 2, 9})) << "the next orders draw from it";
  for (const char* card : {"ShopItem9", "ShelfItem9"}) {
    EXPECT_TRUE(record(card).isOwned) << card;
    EXPECT_FALSE(record(card).isWatchad) << card;
    EXPECT_FALSE(badgeShown(card, "WatchadState")) << card;
    EXPECT_TRUE(badgeShown(card, "Owned")) << card;
  }
  EXPECT_FALSE(offerShown("FoodOfferCanvas"));
  EXPECT_FALSE(shown("ItemInfo_PopUp")) << "the information popup closes with the reward";
  EXPECT_TRUE(shown("Close_Shop")) << "the shop stays open";
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_EQ(MobAdsNetwork::instance->RewardedPostion, "2_Main Menu_FoodItem");
  EXPECT_EQ(events.customEvents, std::vector<std::string>{"FoodItem"});
  tap("ShopItem9");
  EXPECT_EQ(action(), "btnOwn");
  tap("Close_ItemInfo");
  tap("ShopItem5");
  EXPECT_EQ(action(), "btnWatchAd") << "the other ad foods stay locked";

  // The second start keeps the store, so whatever is owned now must have been read back from the
  // keys. The food list must not gain a second 9 on the way.
  start();
  EXPECT_TRUE(record("ShopItem9").isOwned);
  EXPECT_TRUE(record("ShelfItem9").isOwned);
  EXPECT_TRUE(record("ShopItem5").isWatchad);
  EXPECT_TRUE(badgeShown("ShelfItem11", "WatchadState"));
  openFood(9);
  EXPECT_EQ(action(), "btnOwn");
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 9}));

  // The fish from the shelf's card, which lies beyond the scrolled view.
  tap("Close_ItemInfo");
  tap("ShelfView");
  // A tap cannot reach a card outside the view, so its click event is raised directly. That passes
  // no time, which is why the frames are run separately.
  engine.Find("ShelfItem11")->GetComponent<eng::Button>()->onClick.Invoke();
  run(0.5f);
  tap("btnWatchAd");
  EXPECT_EQ(offerPicture("FoodOfferCanvas"), "food_11");
  watch(Ending::WatchedToTheEnd);
  EXPECT_EQ(PlayerPrefs::GetString("FoodAd2"), "UnLock");
  EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 9, 11}));
  EXPECT_TRUE(record("ShopItem11").isOwned);
}

TEST_F(WatchAdUnlocksTest, AWardrobeOptionWatchedToTheEndLosesItsLockForGoodAndCanBeWorn) {
  start();
  for (const char* key : {"Cloth0", "Cloth1", "Cloth2", "Cloth3"}) EXPECT_EQ(PlayerPrefs::GetString(key), "Lock") << key;
  for (int tab = 0; tab < 4; ++tab) EXPECT_TRUE(wardrobeLockShown(tab)) << tab;

  openTab(2);
  tap("ChoicHair3");  // the lock lies over the option and takes the tap
  // 1 is the option worn so far. The same tap on ChoicHair3 stores 3 once the lock is gone.
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 1) << "a locked option cannot be worn";
  EXPECT_TRUE(offerShown("ClothOfferCanvas"));
  EXPECT_EQ(offerPicture("ClothOfferCanvas"), "icon_hair");
  watch(Ending::WatchedToTheEnd);

  EXPECT_EQ(PlayerPrefs::GetString("Cloth1"), "UnLock");
  EXPECT_FALSE(wardrobeLockShown(1));
  EXPECT_FALSE(offerShown("ClothOfferCanvas"));
  EXPECT_TRUE(shown("Close_Dress")) << "the wardrobe stays open";
  EXPECT_EQ(MobAdsNetwork::instance->RewardedPostion, "2_Main Menu_DressUpItem");
  EXPECT_EQ(events.customEvents, std::vector<std::string>{"DressUpItem"});
  tap("ChoicHair3");
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 3);

  start();
  EXPECT_FALSE(wardrobeLockShown(1));
  for (int tab : {0, 2, 3}) EXPECT_TRUE(wardrobeLockShown(tab)) << tab;
  EXPECT_EQ(PlayerPrefs::GetInt("Item2"), 3);
}

TEST_F(WatchAdUnlocksTest, AnAdClosedEarlyOrMissingUnlocksNothing) {
  struct Case {
    const char* what;
    bool food;  // else the hat of the wardrobe
    Ending ending;
  };
  // The cases share one store. Since none may unlock anything, each finds the locks as they were,
  // and the event list must stay empty through all four.
  for (const Case& c : {Case{"food, closed early", true, Ending::ClosedEarly}, Case{"food, no ad", true, Ending::NoAd},
                        Case{"hat, closed early", false, Ending::ClosedEarly}, Case{"hat, no ad", false, Ending::NoAd}}) {
    SCOPED_TRACE(c.what);
    start();
    const char* canvas = c.food ? "FoodOfferCanvas" : "ClothOfferCanvas";
    if (c.food) {
      openFood(11);
      tap("btnWatchAd");
    } else {
      openTab(3);
      tap("ChoicHats3");
    }
    watch(c.ending);

    if (c.ending == Ending::ClosedEarly) {
      EXPECT_TRUE(offerShown(canvas)) << "the offer stays open for another try";
      EXPECT_FALSE(errorShown(canvas));
    } else {
      EXPECT_TRUE(errorShown(canvas)) << "at once, in the frame of the tap";
      // The popups hold game time at 0, so the error can only close itself if its timer does not
      // depend on game time.
      run(OfferErrorPopup::kErrorSeconds + 0.5f);
      EXPECT_FALSE(errorShown(canvas)) << "the error closes itself";
      EXPECT_FALSE(offerShown(canvas)) << "the error took the offer's place";
    }
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(shown(c.food ? "ItemInfo_PopUp" : "Close_Dress")) << "the popup underneath stays";
    // Food 11 and the hat are both the third of their kind, so both keys end in 2.
    EXPECT_EQ(PlayerPrefs::GetString(c.food ? "FoodAd2" : "Cloth2"), "Lock");
    EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(events.customEvents.empty());
    if (c.food) {
      EXPECT_TRUE(record("ShopItem11").isWatchad);
      EXPECT_EQ(action(), "btnWatchAd");
    } else {
      EXPECT_TRUE(wardrobeLockShown(2));
    }
    // The child gives up; the menu plays on.
    if (offerShown(canvas)) tap("CloseWatchPopup");
    // Closing the popup underneath is what sets time going again; closing the offer alone would
    // not be enough. It also leaves a running game for the next case.
    tap(c.food ? "Close_ItemInfo" : "Close_Dress");
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(GameManager::Pause);
  }
}

}  // namespace
