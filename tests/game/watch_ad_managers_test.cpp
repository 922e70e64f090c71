/*
 * Tests the two managers that unlock clothes and foods for a watched ad, in a small hand-built
 * scene with scripted ad libraries. Opening the scene makes the managers store a lock key per item
 * and set the lock objects or item records to match. A test then picks an item, opens its offer
 * and plays an ad, and reads the result from the preferences, the records and the analytics. The
 * store outlives a scene load, so opening the scene again stands for a restart of the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "analytics/analytics_events.h"
#include "engine/engine.h"
#include "engine/popup_animator.h"
#include "game/ad_test_fakes.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/game_manager.h"
#include "unlocks/unlocked_foods_all_foods.h"
#include "unlocks/watch_ad_managers.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// The animator is added while the object is still active, and only then is the popup hidden, so a
// test that finds it shown knows that the manager opened it.
eng::Ref<eng::PopupAnimator> hiddenPopup(const std::string& name) {
  auto popup = eng::GameObject::Create(name);
  auto& animator = popup->AddComponent<eng::PopupAnimator>();
  popup->SetActive(false);
  return eng::Ref<eng::PopupAnimator>(&animator);
}

// An ItemInfos record with its two badges, as a food button of one item list carries it.
ItemInfos& record(const std::string& name) {
  auto button = eng::GameObject::Create(name);
  auto& info = button->AddComponent<ItemInfos>();
  info.isBuy = true;  // what a price lock may have written before
  // The badges are children of the button, and both start active. The tests can therefore tell
  // that the manager switched one of them off.
  info.WatchadState = eng::Ref<eng::GameObject>(eng::GameObject::Create("WatchadState", button.get()).get());
  info.OwnedState = eng::Ref<eng::GameObject>(eng::GameObject::Create("OwnedState", button.get()).get());
  return info;
}

struct WatchAdManagersTest : ::testing::Test {
  WatchAdManagersTest() {
    // The preferences, ad services and analytics are process-wide. The last two hand back what was
    // installed before, which the destructor needs in order to restore it.
    PlayerPrefs::Use(&store);
    previousAds = AdPlatform::install({&primary, &second, &consent});
    previousAnalytics = AnalyticsClient::install(&analytics);
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = true;  // no start-up sequence in this scene
    GameManager::Pause = false;
    // The builder runs at each load, not here, so it picks up the value that `locks` has when
    // open() is called.
    engine.registerScene("2_Main Menu", [this] {
      eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
      eng::GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
      eng::GameObject::Create("AllFoods")->AddComponent<AllFoods>().foodIndex = {0, 1, 2};
      auto& clothes = eng::GameObject::Create("WatchAdManager_Cloth")->AddComponent<WatchAdManager_Cloth>();
      clothes.SelectionSeceneName = "Cloth";
      clothes.LockToItems = locks;
      for (int i = 0; i < 3; ++i)
        clothes.LockItems.emplace_back(eng::GameObject::Create("ClothLock" + std::to_string(i)).get());
      clothes.watchgpopup = hiddenPopup("ClothOffer");
      clothes.errorpopup = hiddenPopup("ClothError");
      auto& foods = eng::GameObject::Create("WatchAdManager_Items")->AddComponent<WatchAdManager_Items>();
      foods.SelectionSeceneName = "WatchFood";
      foods.LockToItems = locks;
      // Four foods against three clothes: the last position has a lock but no food behind it. Each
      // position has one record in either list, and an unlock must change both.
      for (int i = 0; i < 4; ++i) {
        foods.LockItems.emplace_back(&record("ShopFood" + std::to_string(i)));
        foods.LockItems2.emplace_back(&record("MenuFood" + std::to_string(i)));
      }
      foods.watchgpopup = hiddenPopup("FoodOffer");
      foods.errorpopup = hiddenPopup("FoodError");
      eng::GameObject::Create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
    });
  }
  // This body runs before the members are destroyed, so the globals let go of the store and the
  // fakes while those still exist.
  ~WatchAdManagersTest() override {
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    AnalyticsClient::install(previousAnalytics);
    AdPlatform::install(previousAds);
    PlayerPrefs::Use(nullptr);
  }

  // Loads the only registered scene and gives its components one frame to start. A second call
  // builds new objects, so references taken earlier must be fetched again.
  void open() {
    engine.LoadSceneNow(0);
    engine.step(kFrame);
  }
  template <class T>
  T& manager() {
    return *engine.FindObjectOfType<T>();
  }
  // A rewarded ad watched to the end; the reward comes at the end of that frame.
  template <class T>
  void watch(T& offering) {
    // The order matters: the request has to exist before the fake network can fill it, and the ad
    // has to be loaded before WatchAd() can show it.
    MobAdsNetwork::instance->CreateAndLoadRewardedAd();
    auto ad = primary.fill(FullScreenFormat::Rewarded);
    offering.WatchAd();
    ad->earn();
    engine.step(kFrame);
    ad->close();
  }
  // Find passes over hidden objects, so a null result means hidden or absent. Records are looked
  // up with the variant that finds hidden ones too.
  bool shown(const std::string& name) const { return engine.Find(name) != nullptr; }
  ItemInfos& info(const std::string& name) const { return *engine.FindIncludingHidden(name)->GetComponent<ItemInfos>(); }

  // Set this before open(); a later change has no effect on managers already built.
  bool locks = true;
  MemoryPreferenceStore store;
  ad_fakes::Primary primary;
  ad_fakes::Second second;
  ad_fakes::Consent consent;
  ad_fakes::Analytics analytics;
  AdPlatform::Services previousAds;
  AnalyticsClient* previousAnalytics = nullptr;
  // Declared last and so destroyed first, while the store and the fakes its components may use are
  // still alive.
  eng::Engine engine;
};

TEST_F(WatchAdManagersTest, AnAdRemovesTheClothesLockForGood) {
  open();
  for (const char* key : {"Cloth0", "Cloth1", "Cloth2"}) EXPECT_EQ(PlayerPrefs::GetString(key), "Lock") << key;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown("ClothLock" + std::to_string(i)));

  auto& clothes = manager<WatchAdManager_Cloth>();
  // Offers are numbered from 1 and keys from 0, so offer 2 unlocks Cloth1 and removes ClothLock1.
  clothes.OpenWatchPopup(2);
  EXPECT_TRUE(shown("ClothOffer"));
  EXPECT_EQ(engine.time().timeScale, 0);
  watch(clothes);
  EXPECT_EQ(PlayerPrefs::GetString("Cloth1"), "UnLock");
  EXPECT_FALSE(shown("ClothLock1"));
  EXPECT_EQ(engine.time().timeScale, 1);
  // The ad position joins the scene name and the item kind with an underscore, while the analytics
  // event carries the kind alone.
  EXPECT_EQ(MobAdsNetwork::instance->RewardedPostion, "2_Main Menu_DressUpItem");
  EXPECT_EQ(analytics.customEvents, std::vector<std::string>{"DressUpItem"});

  open();  // a restart keeps item 1 open and the others locked
  EXPECT_FALSE(shown("ClothLock1"));
  EXPECT_TRUE(shown("ClothLock0"));
  EXPECT_TRUE(shown("ClothLock2"));
}

TEST_F(WatchAdManagersTest, AFoodUnlockedByAnAdIsOwnedInBothListsAndJoinsTheFoodList) {
  open();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PlayerPrefs::GetString("WatchFood" + std::to_string(i)), "Lock");
    EXPECT_TRUE(info("ShopFood" + std::to_string(i)).isWatchad);
    EXPECT_FALSE(info("MenuFood" + std::to_string(i)).isOwned);
  }
  struct Case {
    int button;
    std::vector<int> foodlist;
  };
  // Button 2 is position 1, which adds food 9. Button 4 is position 3: its key and records change,
  // but the list stays as the first case left it. The cases share one scene and must run in this
  // order.
  const Case cases[] = {{2, {0, 1, 2, 9}}, {4, {0, 1, 2, 9}}};  // position 3 unlocks no food
  auto& foods = manager<WatchAdManager_Items>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    foods.SetClickIndex(c.button);
    foods.OpenWatchPopup();
    watch(foods);
    const std::string position = std::to_string(c.button - 1);
    EXPECT_EQ(PlayerPrefs::GetString("WatchFood" + position), "UnLock");
    EXPECT_EQ(PlayerPrefs::GetIntList(pref_keys::foodlist), c.foodlist);
    for (const std::string list : {"ShopFood", "MenuFood"}) {
      auto& record = info(list + position);
      EXPECT_TRUE(record.isOwned);
      EXPECT_FALSE(record.isWatchad);
      EXPECT_TRUE(record.isBuy);  // the price lock's flags stay as they were
      EXPECT_FALSE(record.WatchadState->activeSelf());
      EXPECT_TRUE(record.OwnedState->activeSelf());
    }
  }
  EXPECT_EQ(MobAdsNetwork::instance->RewardedPostion, "2_Main Menu_FoodItem");
  // A position nobody paid for with an ad is still locked, so the unlocks did not spill over to
  // the rest of the list.
  EXPECT_TRUE(info("ShopFood0").isWatchad);

  open();  // after a restart the stored keys decide
  EXPECT_TRUE(info("MenuFood1").isOwned);
  EXPECT_FALSE(info("MenuFood0").isOwned);
}

TEST_F(WatchAdManagersTest, WithoutAnAdTheErrorShowsAndTheLockStays) {
  open();
  auto& foods = manager<WatchAdManager_Items>();
  foods.SetClickIndex(1);
  foods.OpenWatchPopup();
  foods.WatchAd();  // nothing loaded, no second network: the failure comes at once
  EXPECT_TRUE(shown("FoodError"));
  EXPECT_EQ(PlayerPrefs::GetString("WatchFood0"), "Lock");
  // The test stores no list of its own; these are the three foods the scene gives to AllFoods.
  EXPECT_EQ(PlayerPrefs::GetIntList(pref_keys::foodlist), (std::vector<int>{0, 1, 2}));
}

TEST_F(WatchAdManagersTest, WithTheLocksOffNothingIsStoredAndEverythingIsFree) {
  // Has to come before open(), because the scene builder copies the flag into both managers.
  locks = false;
  open();
  EXPECT_FALSE(PlayerPrefs::HasKey("Cloth0"));
  EXPECT_FALSE(PlayerPrefs::HasKey("WatchFood0"));
  EXPECT_FALSE(shown("ClothLock0"));
  EXPECT_TRUE(info("ShopFood2").isOwned);
  EXPECT_FALSE(info("MenuFood2").isWatchad);
}

}  // namespace
