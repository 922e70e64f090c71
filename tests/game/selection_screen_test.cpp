/*
 * Checks the selection screen's locks, the unlocking of an item by an ad, and the numbers it
 * stores. The tests call the screen's methods directly and then look at which objects are active
 * and which keys are stored. Ads come from fakes installed as the ad platform, so a test decides
 * when an ad is filled and when it is earned. The store is kept from one open to the next, which
 * lets a second open show what a later start remembers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "game/ad_test_fakes.h"
#include "platform/device.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "shell/selection_screen.h"
#include "toolkit/game_manager.h"

namespace {

constexpr float kFrame = 1 / 60.f;

struct SelectionScreenTest : ::testing::Test {
  SelectionScreenTest() {
    PlayerPrefs::Use(&store);
    previousDevice = Device::install(&device);
    previousAds = AdPlatform::install({&primary, &second, &consent});
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = true;  // no start-up sequence here
    GameManager::Pause = false;
    engine.registerScene("Selection", [] {
      eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
      auto& screen = eng::GameObject::Create("SelectionScreen")->AddComponent<SelectionScreen>();
      // This name is the prefix of the stored keys: three lock items give Food1 to Food3, and two
      // buttons give Foodcr1 and Foodcr2.
      screen.SelectionSeceneName = "Food";
      // Names, keys and item numbers count from 1 but the vector from 0, so item 2 is Lock2 at
      // index 1.
      for (int i = 1; i <= 3; ++i)
        screen.LockItems.emplace_back(eng::GameObject::Create("Lock" + std::to_string(i)).get());
      for (int i = 1; i <= 2; ++i) screen.Btns.emplace_back(eng::GameObject::Create("Btn" + std::to_string(i)).get());
      screen.gallerybtn = eng::Ref<eng::GameObject>(eng::GameObject::Create("gallerybtn").get());
      auto watch = eng::GameObject::Create("WatchADPOpUp");
      watch->SetActive(false);
      screen.WatchADPOpUp = eng::Ref<eng::GameObject>(watch.get());
      auto warning = eng::GameObject::Create("WarrningPop");
      warning->SetActive(false);
      screen.WarrningPop = eng::Ref<eng::GameObject>(warning.get());
    });
  }
  ~SelectionScreenTest() override {
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    // The installed fakes are members of this fixture, so the previous services must be back
    // before the members are destroyed.
    AdPlatform::install(previousAds);
    Device::install(previousDevice);
    PlayerPrefs::Use(nullptr);
  }

  SelectionScreen& open() {
    engine.LoadSceneNow(0);
    engine.step(kFrame);
    // Valid only until the next load, which builds a new screen.
    return *engine.FindObjectOfType<SelectionScreen>();
  }
  // Relies on Find passing over inactive objects, so a hidden object and a missing one look the
  // same here.
  bool shown(const char* name) const { return engine.Find(name) != nullptr; }
  void run(double seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) engine.step(kFrame);
  }

  MemoryPreferenceStore store;
  DesktopDevice device;
  ad_fakes::Primary primary;
  ad_fakes::Second second;
  ad_fakes::Consent consent;
  Device* previousDevice = nullptr;
  AdPlatform::Services previousAds;
  eng::Engine engine;
};

TEST_F(SelectionScreenTest, AFreshInstallLocksEveryItemAndTheDesktopHasNoGallery) {
  open();
  for (const char* key : {"Food1", "Food2", "Food3", "Foodcr1", "Foodcr2"}) EXPECT_EQ(PlayerPrefs::GetString(key), "Lock") << key;
  EXPECT_FALSE(PlayerPrefs::HasKey("Foodcr3"));
  for (const char* lock : {"Lock1", "Lock2", "Lock3"}) EXPECT_TRUE(shown(lock)) << lock;
  EXPECT_FALSE(shown("gallerybtn"));

  // An entry in this set means denied, so erasing it grants the permission.
  device.deniedPermissions.erase(SelectionScreen::kReadImages);  // either permission shows it
  open();
  EXPECT_TRUE(shown("gallerybtn"));
}

TEST_F(SelectionScreenTest, AnAdForItemTwoUnlocksItForGood) {
  auto& screen = open();
  auto& facade = eng::GameObject::Create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
  // The ad is requested and filled before the popup opens, so YesWantToWAtchAD finds one ready and
  // shows it within the call.
  facade.CreateAndLoadRewardedAd();
  auto ad = primary.fill(FullScreenFormat::Rewarded);

  screen.Open_WatchPopUP(2);
  EXPECT_TRUE(GameManager::Pause);
  EXPECT_TRUE(shown("WatchADPOpUp"));
  screen.YesWantToWAtchAD();
  EXPECT_EQ(ad->shows, 1);
  EXPECT_EQ(facade.RewardedPostion, "SelectionScreen_UnlockItem");
  // No frame is stepped after this, so the key, the lock, the popup and the pause flag all have to
  // change inside the reward callback.
  ad->earn();
  EXPECT_EQ(PlayerPrefs::GetString("Food2"), "UnLock");
  EXPECT_FALSE(shown("Lock2"));
  EXPECT_FALSE(shown("WatchADPOpUp"));
  EXPECT_FALSE(GameManager::Pause);

  open();  // every later start keeps it open
  EXPECT_FALSE(shown("Lock2"));
  // The neighbours stay locked, which would expose an item number that is off by one.
  EXPECT_TRUE(shown("Lock1"));
  EXPECT_TRUE(shown("Lock3"));
}

TEST_F(SelectionScreenTest, WithNoAdTheWarningShowsForTwoRealSeconds) {
  auto& screen = open();
  screen.Open_WatchPopUP(1);
  screen.YesWantToWAtchAD();  // no facade in this scene: no ad
  EXPECT_FALSE(shown("WatchADPOpUp"));
  EXPECT_TRUE(shown("WarrningPop"));
  EXPECT_EQ(engine.time().timeScale, 0);
  // The checks at 1.9 s and 2.1 s enclose the two seconds. Game time stands still, so only real
  // time can end the wait.
  run(1.9);
  EXPECT_TRUE(shown("WarrningPop"));
  run(0.2);
  EXPECT_FALSE(shown("WarrningPop"));
  EXPECT_EQ(PlayerPrefs::GetString("Food1"), "Lock");
}

TEST_F(SelectionScreenTest, SelectionsRememberTheirNumberAndLoadSceneActsOnce) {
  auto& screen = open();
  // Four different numbers, so a value stored under the wrong key would show.
  screen.MaleLoadScene(2);
  screen.LoadCircleScene(4);
  screen.SetCharacterNumber(5);
  screen.SetLevelNumber(6);
  EXPECT_EQ(PlayerPrefs::GetInt("males"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("circle"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("chnumber"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("locknumber"), 6);

  GameManager::Pause = true;
  screen.LoadScene(1);
  EXPECT_FALSE(GameManager::Pause);
  EXPECT_TRUE(screen.once);
  // The first call lowered the flag. Raised again it serves as a probe: if it stays up, the second
  // call did nothing.
  GameManager::Pause = true;
  screen.LoadScene(1);  // a second time does nothing
  EXPECT_TRUE(GameManager::Pause);
}

}  // namespace
