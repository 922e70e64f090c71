/*
 * Runs the route between scenes: from start-up to the tutorial or the main menu, and through the
 * loading screen to a target scene, with the ad facade alive across the loads. The order of
 * registration gives the indices, 0 for start-up and 1 for the loading screen. Static values steer
 * the route, such as the LoadingRequest fields, the pause flag and the facade's launch flags, and
 * the fixture resets those that could leak between tests. A test sets the stage, asks for a load
 * and steps the engine until the wanted scene is active. Durations are read from the real clock,
 * because several tests stop game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "ads/remote_ad_switches.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/device.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "shell/loading_controller.h"
#include "shell/start_up_screen.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/pre_action.h"

namespace {

using eng::GameObject;
using Larkspur::PreAction;
constexpr float kFrame = 1 / 60.f;

// Has no behaviour of its own. It is there to own coroutines, so a test can start a PreAction from
// a scene that holds little else.
class Host : public eng::Component {};

// A scene list shaped like the game's, with only the components under test.
struct SceneFlowTest : ::testing::Test {
  SceneFlowTest() {
    PlayerPrefs::Use(&store);
    previousDevice = Device::install(&device);
    // A forced value keeps the results from depending on the network of the machine that runs the
    // tests.
    device.forcedReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // The references and flags from here on are static and would carry over from the test before
    // in the same process.
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    MobAdsNetwork::firstSceneDue = false;
    RemoteAdSwitches::instance.reset();
    LoadingRequest::Stop_Ad = false;
    GameManager::Pause = false;
    previousSink = eng::log::setSink([this](eng::log::Level, std::string_view line) { log.emplace_back(line); });
    engine.registerScene("#0", [] {
      GameObject::Create("GameManager")->AddComponent<GameManager>();
      GameObject::Create("StartUp")->AddComponent<StartUpSCreen>();
      GameObject::Create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
      // The facade shows only what the remote switches allow, and without them nothing.
      GameObject::Create("RemoteAdSwitches")->AddComponent<RemoteAdSwitches>();
    });
    engine.registerScene("#1", [this] {
      GameObject::Create("GameManager")->AddComponent<GameManager>();
      auto bar = GameObject::Create("LoadingBar");
      auto& slider = bar->AddComponent<eng::Slider>();
      auto plain = GameObject::Create("Loading_Text");
      auto ad = GameObject::Create("Loading_AdText");
      auto& loading = GameObject::Create("Loading")->AddComponent<LoadingController>();
      loading.LoadingBar = eng::Ref<eng::Slider>(&slider);
      loading.Loading_Text = eng::Ref<GameObject>(plain.get());
      loading.Loading_AdText = eng::Ref<GameObject>(ad.get());
      // Set again each time this scene is built, so after a load it points to the current
      // controller and not to one from an earlier visit.
      loadingRef = eng::Ref<LoadingController>(&loading);
    });
    for (const char* name : {"2_Main Menu", "3_Wash Scene", "4_Cook", "7_Starting Tutorial"})
      engine.registerScene(name, [] {
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject::Create("Host")->AddComponent<Host>();
      });
  }
  ~SceneFlowTest() override {
    eng::log::setSink(previousSink);
    Device::install(previousDevice);
    PlayerPrefs::Use(nullptr);
  }
  // Steps until the named scene is active; returns the real seconds it took, or -1.
  double runUntilScene(const std::string& name, double limit = 30) {
    // Real time goes on at a time scale of 0, so the limit also ends the loop when the flow hangs
    // with game time stopped.
    const double start = engine.time().realtimeSinceStartup;
    while (engine.time().realtimeSinceStartup - start < limit) {
      // The step comes before the check. The test that restarts from the main menu would otherwise
      // return at once, with the old scene still active.
      engine.step(kFrame);
      if (engine.activeSceneName() == name) return engine.time().realtimeSinceStartup - start;
    }
    return -1;
  }
  void startIn(const std::string& scene) {
    engine.LoadScene(scene);
    engine.step(kFrame);
  }
  // A returning player's launch, up to the main menu, with the facade alive.
  void launchToMainMenu() {
    // A stored 0 leads to the main menu. With an empty store, start-up writes 1 and goes to the
    // tutorial.
    PlayerPrefs::SetInt("firstentry", 0);
    engine.LoadSceneNow(0);
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    ASSERT_GT(runUntilScene("2_Main Menu"), 0);
  }
  Host& host() { return *engine.FindObjectOfType<Host>(); }
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  MemoryPreferenceStore store;
  DesktopDevice device;
  Device* previousDevice = nullptr;
  eng::log::Sink previousSink;
  std::vector<std::string> log;
  eng::Ref<LoadingController> loadingRef;
  // Being the last member it is destroyed first, while the store, the device and the log still
  // exist.
  eng::Engine engine;
};

TEST_F(SceneFlowTest, FreshInstallOpensTheStartingTutorialThreeSecondsAfterStart) {
  engine.LoadSceneNow(0);
  engine.step(kFrame);
  EXPECT_EQ(PlayerPrefs::GetInt("firstentry"), 1);
  EXPECT_TRUE(device.neverSleep);
  EXPECT_EQ(device.targetFrameRate, 140);
  const double seconds = runUntilScene("7_Starting Tutorial");
  // The step above is spent before the clock is read, and a load lands on a whole frame, so the
  // margin is a few frames wide.
  EXPECT_NEAR(seconds, 3.0, 2.5 * kFrame);
  EXPECT_TRUE(MobAdsNetwork::instance);  // the facade survived the load
}

TEST_F(SceneFlowTest, ReturningPlayerGoesToTheMainMenuEvenWithTheGamePaused) {
  PlayerPrefs::SetInt("firstentry", 0);
  engine.LoadSceneNow(0);
  engine.time().timeScale = 0;  // the start-up waits count real time
  // A timeout gives -1, so this one bound catches a start-up that hangs as well as one that skips
  // its wait.
  EXPECT_GT(runUntilScene("2_Main Menu"), 2.9);
}

TEST_F(SceneFlowTest, OnlyTheFirstFacadeSurvivesAndAdsStartOnce) {
  engine.LoadSceneNow(0);
  engine.step(kFrame);
  auto* first = MobAdsNetwork::instance.get();
  // Created after the first facade has had its frame. One more frame must be enough to remove the
  // newcomer and leave the static reference as it was.
  GameObject::Create("Another")->AddComponent<MobAdsNetwork>();
  engine.step(kFrame);
  EXPECT_EQ(engine.FindObjectsOfType<MobAdsNetwork>().size(), 1u);
  EXPECT_EQ(MobAdsNetwork::instance.get(), first);
}

// Found by the monkey player: the start-up scene opened again in the same launch, left by a popup
// that had stopped time, stayed on the splash for good.
TEST_F(SceneFlowTest, TheSceneFlowStartedAnewWithinOneLaunchReachesTheMainMenuWithTimeRunning) {
  launchToMainMenu();
  engine.time().timeScale = 0;
  GameManager::Pause = true;
  engine.LoadScene(0);
  EXPECT_GT(runUntilScene("2_Main Menu"), 2.9);
  // The test itself never restores the scale or the flag, so the flow must have done both on the
  // way.
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(GameManager::Pause);
  // The start-up scene creates a facade on this second pass too, while the one from the launch is
  // still alive, so one of them has to go.
  EXPECT_EQ(engine.FindObjectsOfType<MobAdsNetwork>().size(), 1u);
}

TEST_F(SceneFlowTest, LoadSceneWithLoadingFiresWhileTheScaleIsZeroAndNamesTheSceneLeft) {
  startIn("4_Cook");
  engine.time().timeScale = 0;
  GameManager::Pause = true;
  host().StartCoroutine(PreAction::LoadSceneWithLoading("4_Cook", 0.6f, "ignored"));
  // A delay counted in game time would not end at scale 0, and the result would be -1 instead of
  // about 0.6.
  EXPECT_NEAR(runUntilScene("#1"), 0.6, 1.5 * kFrame);
  EXPECT_FALSE(GameManager::Pause);
  EXPECT_EQ(LoadingRequest::SceneName, "4_Cook");
  // The scene loads itself again here, so the target and the scene left share a name. The ad label
  // in the next test tells the two apart.
  EXPECT_EQ(LoadingRequest::CurrentSceneName, "4_Cook");
}

TEST_F(SceneFlowTest, LoadingScreenFillsInFiveSecondsAndAsksForTheInterstitialOnce) {
  // The facade is created by the start-up scene, so this test needs the whole launch; with startIn
  // there would be none to ask for an ad.
  launchToMainMenu();
  host().StartCoroutine(PreAction::LoadSceneWithLoading("3_Wash Scene", 0.6f, ""));
  engine.step(kFrame);
  EXPECT_EQ(engine.expectedScene(), 1) << "the loading screen's art is made ready during the delay";
  runUntilScene("#1");
  engine.step(kFrame);  // the loading screen starts
  EXPECT_EQ(engine.activeSceneName(), "#1");
  ASSERT_GE(engine.expectedScene(), 0);
  EXPECT_EQ(engine.scenes()[engine.expectedScene()].name, "3_Wash Scene");
  ASSERT_TRUE(loadingRef);
  EXPECT_TRUE(loadingRef->Loading_AdText->activeSelf());  // online: the ad label
  EXPECT_FALSE(loadingRef->Loading_Text->activeSelf());
  const double seconds = runUntilScene("3_Wash Scene");
  // One frame is taken off because the screen has already had its first step before the clock is
  // read.
  EXPECT_NEAR(seconds, 5.0 - kFrame, 2.5 * kFrame);
  EXPECT_EQ(MobAdsNetwork::instance->InterstitialPostion, "2_Main Menu_To_3_Wash Scene");
  EXPECT_TRUE(logged("<color=yellow>2_Main Menu_To_3_Wash Scene</color>"));
  // The label alone would look the same after two requests, so the log line is counted.
  EXPECT_EQ(std::count(log.begin(), log.end(), "show interstitial ads"), 1);
}

// Found by the monkey player: the scene flow started anew during the loading screen left the
// screen's medium rectangle over the main menu, where it covered the calendar's close and the bars.
TEST_F(SceneFlowTest, TheLoadingScreensMediumRectangleGoesWithTheScreenWhicheverWayItIsLeft) {
  launchToMainMenu();
  auto* facade = MobAdsNetwork::instance.get();
  ASSERT_TRUE(facade);
  LoadingRequest::SceneName = "3_Wash Scene";
  engine.LoadScene(1);
  // The first step carries out the load, the second lets the screen start and put up its
  // rectangle.
  engine.step(kFrame);
  engine.step(kFrame);
  ASSERT_EQ(facade->customBanner.status, MobAdsNetwork::BannerStatus::Show);
  // Leaves before the five seconds are over, so the screen's usual exit to its target never comes.
  engine.LoadScene(0);
  ASSERT_GT(runUntilScene("2_Main Menu"), 0);
  EXPECT_EQ(facade->customBanner.status, MobAdsNetwork::BannerStatus::Hide);
}

TEST_F(SceneFlowTest, LoadingScreenCases) {
  struct Case {
    const char* name;
    int removeAds;
    bool stopAd;
    bool offline;
    bool adLabel;
    bool banner;
    bool interstitial;
  };
  // The ad label needs a connection, no Stop_Ad and no RemoveADs. The banner shows in each row,
  // and the interstitial is asked for offline too, dropping out only with Stop_Ad or RemoveADs.
  const Case cases[] = {
      {"online", 0, false, false, true, true, true},
      {"offline", 0, false, true, false, false, true},
      {"Stop_Ad", 0, true, false, false, true, false},
      {"RemoveADs", 1, false, false, false, true, false},
  };
  launchToMainMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* facade = MobAdsNetwork::instance.get();
    ASSERT_TRUE(facade);
    // One facade lives through all the cases, so a status or label left by the case before could
    // make the checks below pass for the wrong reason.
    facade->bannerB1.status = MobAdsNetwork::BannerStatus::Hide;
    facade->customBanner.status = MobAdsNetwork::BannerStatus::Hide;
    facade->InterstitialPostion.clear();
    store.setInt("RemoveADs", c.removeAds);
    device.forcedReachability =
        c.offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
    LoadingRequest::Stop_Ad = c.stopAd;
    LoadingRequest::SceneName = "2_Main Menu";
    // Set by hand: the engine really comes from the main menu, so a label that begins with 4_Cook
    // shows that this field was used.
    LoadingRequest::CurrentSceneName = "4_Cook";
    engine.LoadScene(1);
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(loadingRef->Loading_AdText->activeSelf(), c.adLabel);
    EXPECT_EQ(loadingRef->Loading_Text->activeSelf(), !c.adLabel);
    EXPECT_EQ(facade->bannerB1.status == MobAdsNetwork::BannerStatus::Show, c.banner);
    runUntilScene("2_Main Menu");
    EXPECT_EQ(facade->InterstitialPostion, c.interstitial ? "4_Cook_To_2_Main Menu" : "");
    EXPECT_FALSE(LoadingRequest::Stop_Ad);  // cleared when the target loads
  }
}

}  // namespace
