/*
 * Runs the ad facade against fake networks, a fake consent service and a recording analytics
 * client. The fakes answer when a test tells them to: it fills or fails a load, closes an ad or
 * reports an error, then checks counts, caller actions, log lines and events. A start goes through
 * the scene that creates the facade, then the consent answer, then the end of the primary
 * network's initialisation; ready() does all three. The facade and its launch flag are static, so
 * every fresh start has to clear them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "ads/remote_ad_switches.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "game/ad_test_fakes.h"
#include "platform/device.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

namespace {

constexpr float kFrame = 1 / 60.f;
using Format = FullScreenFormat;

struct MobAdsNetworkTest : ::testing::Test {
  // Services, analytics and device are in place before a scene can create the facade. The earlier
  // ones are kept so that the destructor can give them back.
  MobAdsNetworkTest() {
    PlayerPrefs::Use(&store);
    previousAds = AdPlatform::install({&primary, &second, &consent});
    previousAnalytics = AnalyticsClient::install(&analytics);
    previousDevice = Device::install(&device);
    device.urlOpener = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    // A facade or switches left from an earlier test would stand in the way of the new ones, and a
    // launch flag still set would tell the facade that ads had been initialised already.
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    RemoteAdSwitches::instance.reset();
    // The line arrives as a view, so it is copied into a string to be kept beyond the call.
    previousSink = eng::log::setSink([this](eng::log::Level, std::string_view line) { log.emplace_back(line); });
    engine.registerScene("#0", [] {
      eng::GameObject::Create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
      eng::GameObject::Create("RemoteAdSwitches")->AddComponent<RemoteAdSwitches>();
    });
    // Empty scenes are enough here: the start-up sequence needs something to load, and the tests
    // look just at the names that were loaded.
    engine.registerScene("2_Main Menu", [] {});
    engine.registerScene("7_Starting Tutorial", [] {});
    engine.onSceneLoaded = [this](int, const std::string& name) { loaded.push_back(name); };
  }
  // The sink and the url opener capture this fixture, and the installed services are its members,
  // so all of them are taken out before the members are destroyed.
  ~MobAdsNetworkTest() override {
    MobAdsNetwork::instance.reset();
    RemoteAdSwitches::instance.reset();
    eng::log::setSink(std::move(previousSink));
    Device::install(previousDevice);
    AnalyticsClient::install(previousAnalytics);
    AdPlatform::install(previousAds);
    PlayerPrefs::Use(nullptr);
  }

  // The start-up scene's first frame: the facade starts and asks for consent.
  MobAdsNetwork& startUp() {
    engine.LoadSceneNow(0);
    engine.step(kFrame);
    return *MobAdsNetwork::instance;
  }
  // Started, consent not needed, the primary network initialised and every format asked for.
  MobAdsNetwork& ready() {
    // The order matters: the consent answer is what starts the initialisation, and only its
    // completion asks for the ads.
    auto& facade = startUp();
    consent.answer(ConsentStatus::NotRequired);
    primary.initDone();
    return facade;
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. The float step is slightly above 1/60, so 1.9 s
    // comes to a hair under 114 frames, and plain truncation would run 113.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) engine.step(kFrame);
  }
  // Compares whole lines, not parts of them, so quoting and punctuation have to match as well.
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  MemoryPreferenceStore store;
  ad_fakes::Primary primary;
  ad_fakes::Second second;
  ad_fakes::Consent consent;
  ad_fakes::Analytics analytics;
  DesktopDevice device;
  AdPlatform::Services previousAds;
  AnalyticsClient* previousAnalytics = nullptr;
  Device* previousDevice = nullptr;
  eng::log::Sink previousSink;
  std::vector<std::string> log, opened, loaded;
  // Declared last and therefore destroyed first: the scene's objects go while the fakes, the
  // device and the store still exist.
  eng::Engine engine;
};

TEST_F(MobAdsNetworkTest, ConsentDecidesWhetherAdsStartAndTheFirstSceneLoadsOnce) {
  struct Case {
    const char* name;
    ConsentStatus before, after;
    std::optional<std::string> error;
    int initialisations;
  };
  // The returning user has consent both before and after the answer, so ads could start at either
  // point, yet must start once. A declined form ends without an error and without ads.
  const Case cases[] = {
      {"returning user, consent obtained before", ConsentStatus::Obtained, ConsentStatus::Obtained, {}, 1},
      {"consent not required", ConsentStatus::NotRequired, ConsentStatus::NotRequired, {}, 1},
      {"form answered yes", ConsentStatus::Required, ConsentStatus::Obtained, {}, 1},
      {"form declined", ConsentStatus::Required, ConsentStatus::Required, {}, 0},
      {"gathering failed", ConsentStatus::Unknown, ConsentStatus::Unknown, "offline", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is a launch of its own. Assigning an empty store keeps its address, so PlayerPrefs
    // goes on using the same object with nothing in it.
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    RemoteAdSwitches::instance.reset();
    primary.initializeCalls = 0;
    second.initializeCalls = 0;
    loaded.clear();
    log.clear();
    store = {};
    // Has to be set before the start, since the facade may act on the consent it already has
    // before the new answer comes.
    consent.current = c.before;
    startUp();
    consent.answer(c.after, c.error);
    // Covers the whole start-up sequence. The primary network is not told to finish here, so the
    // first scene must load without waiting for it.
    run(3.2);
    EXPECT_EQ(primary.initializeCalls, c.initialisations);
    EXPECT_EQ(second.initializeCalls, c.initialisations);
    // Whichever sequence started, exactly one loaded the first scene.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "2_Main Menu"), 1);
    // Among these cases the key is written just when gathering fails; a declined form leaves none.
    EXPECT_EQ(PlayerPrefs::HasKey(pref_keys::Consent), c.error.has_value());
    EXPECT_EQ(logged("Failed to gather consent with error: \"offline\""), c.error.has_value());
  }
}

TEST_F(MobAdsNetworkTest, InitialisationPreloadsEveryFormatWithChildDirectedRequests) {
  auto& facade = ready();
  EXPECT_TRUE(facade.initialized);
  ASSERT_EQ(primary.banners.size(), 2u);  // B1 and the custom banner; B2 only when dual banners are used
  // One load each: the end of the initialisation asks for every format once, and nothing has been
  // shown or has failed that would ask again.
  for (auto format : {Format::Interstitial, Format::Rewarded, Format::RewardedInterstitial, Format::AppOpen})
    EXPECT_EQ(primary.loads[format], 1);
  for (const auto& request : primary.requests) {
    EXPECT_TRUE(request.childDirected);
    EXPECT_TRUE(request.nonPersonalized);
  }
}

// The release's unit ids and provider labels are the installed services' (the local network's
// from ads.json); a label from a file is quoted in the log, so it cannot forge a line.
TEST_F(MobAdsNetworkTest, TheInstalledReleaseIdsNameEveryUnitAndBothNetworks) {
  // The services keep a pointer to this local, so it has to stay alive as long as the facade is
  // used in the test.
  AdReleaseIds ids;
  ids.units = {.banner = "pub/b", .interstitial = "pub/i", .rewarded = "pub/r", .rewardedInterstitial = "pub/ri", .appOpen = "pub/ao"};
  ids.primaryProvider = "first net";
  ids.secondProvider = "other\nnet";
  // Replaces the fixture's services before the facade starts. The returned ones can be dropped
  // because the fixture still holds those it has to restore.
  AdPlatform::install({.primary = &primary, .second = &second, .consent = &consent, .ids = &ids});
  second.initialized = true;
  auto& facade = ready();
  // In the order of the requests: the two banners share one unit, then come interstitial,
  // rewarded, rewarded interstitial and app open.
  EXPECT_EQ(primary.units, (std::vector<std::string>{"pub/b", "pub/b", "pub/i", "pub/r", "pub/ri", "pub/ao"}));

  auto interstitial = primary.fill(Format::Interstitial);
  facade.ShowInterstitial("2_Main Menu_To_3_Wash Scene");
  interstitial->close();
  facade.ShowRewardedAd([] {}, [] {}, "2_Main Menu_FoodItem");  // none loaded: the second network
  second.listener.lock()->OnSecondAdShowComplete("Rewarded_Android", CompletionState::Completed);
  // Analytics gets the label unchanged, line break included, while the log shows it escaped. The
  // third field is the second network's id, empty here because SecondIdAndroid is not set.
  EXPECT_EQ(analytics.adEvents, (std::vector<ad_fakes::AdEvent>{{"interstitial", "2_Main Menu_To_3_Wash Scene", "0", "first net"},
                                                                {"reward", "2_Main Menu_FoodItem", "", "other\nnet"}}));
  EXPECT_TRUE(logged("\"other\\x0anet\" OnSecondAdShowComplete"));
}

TEST_F(MobAdsNetworkTest, BannersFollowTheirStatusAndTheRemoteSwitch) {
  auto& facade = ready();
  auto& b1 = *primary.banners[0];
  facade.HideBanner();
  facade.BannerAdLoaded();  // a banner that loads while hidden stays hidden
  EXPECT_TRUE(b1.hidden);
  EXPECT_EQ(facade.bannerB1.status, MobAdsNetwork::BannerStatus::Hide);

  // The switch is text, not a bool, and is looked at before the status changes. A refused
  // ShowBanner therefore leaves both status and view as they were.
  RemoteAdSwitches::instance->BannerHandler = "false";
  facade.ShowBanner();  // switched off: neither the status nor the view changes
  EXPECT_EQ(facade.bannerB1.status, MobAdsNetwork::BannerStatus::Hide);
  EXPECT_TRUE(b1.hidden);

  RemoteAdSwitches::instance->BannerHandler = "true";
  facade.ShowBanner();  // shown again without a new request
  EXPECT_TRUE(b1.shown);
  EXPECT_EQ(b1.loads, 1);
  EXPECT_EQ(primary.banners.size(), 2u);
}

TEST_F(MobAdsNetworkTest, InterstitialsObeyTheSwitchAndFallBackToTheSecondNetwork) {
  auto& facade = ready();
  RemoteAdSwitches::instance->InterstitialHandler = "false";
  facade.ShowInterstitial("2_Main Menu_To_3_Wash Scene");
  // An empty placement shows that the call stopped at the switch, before it noted anything.
  EXPECT_EQ(facade.InterstitialPostion, "");

  RemoteAdSwitches::instance->InterstitialHandler = "true";
  // Forgets the loads asked for at start-up, so that the next check sees those of this one call.
  second.loadsAsked.clear();
  facade.ShowInterstitial("2_Main Menu_To_3_Wash Scene");  // none loaded yet, second network not up
  EXPECT_EQ(facade.InterstitialPostion, "2_Main Menu_To_3_Wash Scene");
  EXPECT_EQ(second.loadsAsked, std::vector<std::string>{"Interstitial_Android"});
  EXPECT_TRUE(second.showsAsked.empty());
  // One load from the start-up and one from the show that found nothing.
  EXPECT_EQ(primary.loads[Format::Interstitial], 2);

  auto ad = primary.fill(Format::Interstitial);
  facade.ShowInterstitial("4_Cook_To_5_Delivery Scene");
  EXPECT_EQ(ad->shows, 1);
  ad->close();  // the close asks for the next one and reports the placement
  EXPECT_EQ(primary.loads[Format::Interstitial], 3);
  EXPECT_TRUE(facade.isAdClosed);
  // One event for two requests: the first placement had no ad to show and so leaves no trace.
  EXPECT_EQ(analytics.adEvents,
            (std::vector<ad_fakes::AdEvent>{{"interstitial", "4_Cook_To_5_Delivery Scene", "0", "primary"}}));
  EXPECT_TRUE(logged("Interstitial ad1 full screen content closed."));
}

TEST_F(MobAdsNetworkTest, RewardedRequestsTakeTheFirstSourceThatIsReady) {
  struct Case {
    const char* name;
    bool rewardedReady, useRewardedInterstitial, rewardedInterstitialReady, secondInitialised;
    int primaryShows, rewardedInterstitialShows, secondShows, fails;
    int rewardedLoads, rewardedInterstitialLoads;  // after the request
  };
  // The order is rewarded, then rewarded interstitial if it is in use, then the second network.
  // When none can show, the request fails and the last primary format tried is loaded again:
  // without the fallback rewarded goes from 1 to 2, with it the rewarded interstitial does. A show
  // leaves both counts at 1.
  const Case cases[] = {
      {"rewarded ready", true, false, false, false, 1, 0, 0, 0, 1, 1},
      {"nothing ready, no fallback", false, false, false, false, 0, 0, 0, 1, 2, 1},
      {"to the rewarded interstitial", false, true, true, false, 0, 1, 0, 0, 1, 1},
      {"to the second network", false, true, false, true, 0, 0, 1, 0, 1, 1},
      {"straight to the second network", false, false, false, true, 0, 0, 1, 0, 1, 1},
      {"no source at all", false, true, false, false, 0, 0, 0, 1, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    RemoteAdSwitches::instance.reset();
    // Clears loads, ads and requests in place. The installed services point to this object, so it
    // is assigned to and not replaced by another.
    primary = {};
    second.showsAsked.clear();
    second.initialized = c.secondInitialised;
    auto& facade = ready();
    facade.RewardedInterstitialUsed = c.useRewardedInterstitial;
    auto rewarded = c.rewardedReady ? primary.fill(Format::Rewarded) : nullptr;
    auto interstitial = c.rewardedInterstitialReady ? primary.fill(Format::RewardedInterstitial) : nullptr;
    int fails = 0, successes = 0;
    facade.ShowRewardedAd([&] { ++successes; }, [&] { ++fails; }, "2_Main Menu_StartVipLevel");
    EXPECT_EQ(rewarded ? rewarded->shows : 0, c.primaryShows);
    EXPECT_EQ(interstitial ? interstitial->shows : 0, c.rewardedInterstitialShows);
    EXPECT_EQ(static_cast<int>(second.showsAsked.size()), c.secondShows);
    EXPECT_EQ(fails, c.fails);  // before ShowRewardedAd returned
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(primary.loads[Format::Rewarded], c.rewardedLoads);
    EXPECT_EQ(primary.loads[Format::RewardedInterstitial], c.rewardedInterstitialLoads);
    // Handing a request to the second network sets this at once, before its video ends. A primary
    // ad sets it when it closes, and none has closed here.
    EXPECT_EQ(facade.isAdClosed, c.secondShows == 1);
    EXPECT_EQ(facade.RewardedPostion, "2_Main Menu_StartVipLevel");
  }
}

TEST_F(MobAdsNetworkTest, APrimaryRewardedAdRewardsOnlyWhenEarned) {
  auto& facade = ready();
  int fails = 0, successes = 0;
  // One caller for all the shows below, so the two counters add up over the whole test.
  const auto ask = [&] { facade.ShowRewardedAd([&] { ++successes; }, [&] { ++fails; }, "6_Eating Scene_Claim2xReward"); };

  auto early = primary.fill(Format::Rewarded);
  ask();
  early->close();  // closed before the end: neither action, the next ad is asked for
  EXPECT_EQ(successes + fails, 0);
  EXPECT_EQ(primary.loads[Format::Rewarded], 2);
  EXPECT_TRUE(facade.isAdClosed);

  auto watched = primary.fill(Format::Rewarded);
  ask();
  // The reward and the close are separate signals. Success needs the first; the close alone, as
  // above, gives nothing.
  watched->earn();
  watched->close();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(fails, 0);
  ASSERT_EQ(analytics.adEvents.size(), 2u);
  EXPECT_EQ(analytics.adEvents[1], (ad_fakes::AdEvent{"reward", "6_Eating Scene_Claim2xReward", "0", "primary"}));

  // A show the network reports as failed tells the caller once, so the offer does not wait.
  auto broken = primary.fill(Format::Rewarded);
  ask();
  broken->fail("video error");
  // A repeated report must find the request already settled, or the caller would be told twice.
  broken->fail("video error");
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(logged("Rewarded ad failed to open full screen content with error : \"video error\""));

  // An exception in the show is logged; neither action runs.
  facade.CreateAndLoadRewardedAd();
  auto throwing = primary.fill(Format::Rewarded);
  throwing->throws = true;
  ask();
  // Both counts are unchanged since the failed show, so the exception set off neither action.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(logged("the ad library broke"));
}

TEST_F(MobAdsNetworkTest, ASkippedSecondNetworkVideoStillRewards) {
  second.initialized = true;
  auto& facade = ready();
  facade.SecondIdAndroid = "5012345";
  int successes = 0, fails = 0;
  facade.ShowRewardedAd([&] { ++successes; }, [&] { ++fails; }, "2_Main Menu_FoodItem");
  ASSERT_EQ(second.showsAsked, std::vector<std::string>{"Rewarded_Android"});
  // The fake holds its listener weakly, so lock() also proves that the facade's listener is still
  // alive.
  auto listener = second.listener.lock();
  ASSERT_TRUE(listener);
  listener->OnSecondAdShowStart("Rewarded_Android");
  EXPECT_TRUE(facade.isAdRunning);
  // Skipped counts as watched on this network, unlike the primary one, where an ad closed early
  // earns nothing.
  listener->OnSecondAdShowComplete("Rewarded_Android", CompletionState::Skipped);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(fails, 0);
  EXPECT_FALSE(facade.isAdRunning);
  EXPECT_EQ(analytics.adEvents, (std::vector<ad_fakes::AdEvent>{{"reward", "2_Main Menu_FoodItem", "5012345", "second"}}));
  EXPECT_TRUE(logged("\"second\" OnSecondAdShowComplete"));

  listener->OnSecondAdShowFailure("Rewarded_Android", "NOT_READY", "");  // the request is over
  EXPECT_EQ(fails, 0);
}

// No rewarded fill on the primary network and the second network's show fails: the child gets
// the failure (the "no video" popup) at once instead of an offer that takes no tap, and the
// rewarded ad is asked for again after waits that double.
TEST_F(MobAdsNetworkTest, AFailedSecondNetworkShowFailsTheRequestAndTheRewardedAdIsLoadedAgainLater) {
  second.initialized = true;
  auto& facade = ready();
  // Starts the first wait of 2 s. Engine time stands still until the runs further down, so the
  // shows in between do not use it up.
  primary.failLoad(Format::Rewarded, "No fill");
  int successes = 0, fails = 0;
  facade.ShowRewardedAd([&] { ++successes; }, [&] { ++fails; }, "2_Main Menu_FoodItem");
  auto listener = second.listener.lock();
  ASSERT_TRUE(listener);
  // Counted after the show, so that the +2 below belongs to the two failures alone: each asks the
  // second network for a new video, though the caller hears of one.
  const auto secondLoads = std::count(second.loadsAsked.begin(), second.loadsAsked.end(), "Rewarded_Android");
  listener->OnSecondAdShowFailure("Rewarded_Android", "NOT_READY", "not loaded");
  listener->OnSecondAdShowFailure("Rewarded_Android", "NOT_READY", "not loaded");
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(std::count(second.loadsAsked.begin(), second.loadsAsked.end(), "Rewarded_Android"), secondLoads + 2);
  // An interstitial's failure is not the rewarded request's.
  facade.ShowRewardedAd([&] { ++successes; }, [&] { ++fails; }, "2_Main Menu_FoodItem");
  listener->OnSecondAdShowFailure("Interstitial_Android", "NOT_READY", "not loaded");
  EXPECT_EQ(fails, 1);

  // Failed loads come again after 2 s, then 4 s; one that fills ends the waits.
  EXPECT_EQ(primary.loads[Format::Rewarded], 1);
  // Checks both sides of each wait: nothing at 1.9 s and a load by 2.1 s, then nothing at 3.8 s
  // and a load by 4.1 s.
  run(1.9);
  EXPECT_EQ(primary.loads[Format::Rewarded], 1);
  run(0.2);
  ASSERT_EQ(primary.loads[Format::Rewarded], 2);
  primary.failLoad(Format::Rewarded, "No fill");
  run(3.8);
  EXPECT_EQ(primary.loads[Format::Rewarded], 2);
  run(0.3);
  ASSERT_EQ(primary.loads[Format::Rewarded], 3);
  auto ad = primary.fill(Format::Rewarded);
  // Two minutes would hold several more doubled waits, so an unchanged count shows that the fill
  // stopped them.
  run(120);
  EXPECT_EQ(primary.loads[Format::Rewarded], 3);

  // A show the primary network fails uses its ad up: a new one is asked for after the first wait.
  facade.ShowRewardedAd([&] { ++successes; }, [&] { ++fails; }, "2_Main Menu_FoodItem");
  ad->fail("video error");
  // Rises by one only. The request before this one is still unanswered, but the new request has
  // taken its place and its action does not run.
  EXPECT_EQ(fails, 2);
  // The fill has also set the wait back to 2 s; had the doubling gone on, the next load would come
  // after 8 s.
  run(2.1);
  EXPECT_EQ(primary.loads[Format::Rewarded], 4);
}

TEST_F(MobAdsNetworkTest, NoAppOpenAdOnTheReturnRightAfterAFullScreenAd) {
  auto& facade = ready();
  facade.AppOpenRequiredOnPauseApp = true;
  auto appOpen = primary.fill(Format::AppOpen);
  primary.fill(Format::Interstitial)->close();
  // This mark is good for one return: closing the interstitial sets it, and the first return
  // spends it instead of showing an app open ad. The return after that finds it cleared and shows
  // the ad.
  ASSERT_TRUE(facade.isAdClosed);

  device.applicationPaused(true);
  device.applicationPaused(false);  // back from the interstitial
  EXPECT_EQ(appOpen->shows, 0);
  EXPECT_FALSE(facade.isAdClosed);

  device.applicationPaused(false);
  EXPECT_EQ(appOpen->shows, 1);
  EXPECT_TRUE(facade.isAppOpenRunning);
  device.applicationPaused(false);  // already on screen
  EXPECT_EQ(appOpen->shows, 1);
}

TEST_F(MobAdsNetworkTest, AppOpenAtStartUpOnlyWhenReady) {
  startUp();
  consent.answer(ConsentStatus::NotRequired);
  primary.initDone();
  // Fails the load before the 2 s mark, so that the start-up sequence finds no ad to show when it
  // asks.
  primary.failLoad(Format::AppOpen, "No fill");
  run(2.1);  // the start-up sequence asks at 2 s
  EXPECT_TRUE(logged("app open ad failed to load an ad with error : \"No fill\""));
  EXPECT_TRUE(logged("App open ad is not ready yet."));
  EXPECT_EQ(primary.loads[Format::AppOpen], 2);
}

// The gate is the caller's (the rate-us popup's tests): the facade opens the page it is asked for.
TEST_F(MobAdsNetworkTest, RateUsOpensTheStorePage) {
  auto& facade = ready();
  // Without a package name the address just ends after the equals sign, and without an action
  // there is nothing to report.
  facade.RateUs();
  facade.PackageName = "com.larkspur.littlefoodstall";
  int openedEvents = 0;
  // The fixture's device answers that the page opened, and that is what runs the action.
  facade.RateUs([&] { ++openedEvents; });
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=", "market://details?id=com.larkspur.littlefoodstall"}));
  EXPECT_EQ(openedEvents, 1);
  EXPECT_EQ(engine.Find("ParentalGate"), nullptr);
}

}  // namespace
