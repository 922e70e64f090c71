/*
 * Drives a local ad network through an engine stepped by hand: ads load, appear as cards or
 * banners, close, and count against frequency caps. The fixture owns a scratch folder, an engine
 * with an empty scene and at most one network; building the network again on the same folder acts
 * as a restart of the game, because the state kept there is read back. Tests ask for an ad, run
 * some seconds of frames, then look at the recorded answer or for objects by name. The last two
 * tests need no engine: they parse settings and saved state, and expect the defaults when a text
 * is refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"
#include "platform/ad_settings.h"
#include "platform/device.h"
#include "platform/local_ad_network.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1 / 60.f;

struct LocalAdNetworkTest : ::testing::Test {
  LocalAdNetworkTest() {
    // The process id and the test's name keep runs going on at the same time out of each other's
    // folder. It is emptied first because an earlier process with the same id may have ended
    // before its destructor could.
    dir = fs::temp_directory_path() / ("local_ads_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    engine.registerScene("#0", [] {});
    engine.LoadSceneNow(0);
  }
  ~LocalAdNetworkTest() override { fs::remove_all(dir); }

  // Without `capped`, the frequency caps are off: the other tests ask for many full-screen ads.
  LocalAdNetwork& network(AdSettings settings = {}, bool offline = false, bool capped = false) {
    // Caps are switched off even when the caller passed some in `settings`; a test about caps has
    // to pass `capped` as true.
    if (!capped) settings.caps = AdSettings::Caps::none();
    // The old network closes before the new one opens the folder, because closing is when it keeps
    // its state. That order is what lets a second call act as the next launch.
    ads.reset();
    ads.emplace(std::move(settings), dir, offline);
    return *ads;
  }
  void run(double seconds) {
    // Rounds to whole frames. 0.05 s divided by the float frame time comes out just under 3, so
    // truncation alone would run 2 frames; adding 0.5 first gives 3.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) engine.step(kFrame);
  }
  // Find passes over hidden objects, so a hidden banner counts as not shown although it still
  // exists. FindIncludingHidden is the call that tells hidden from gone.
  bool shown(const char* name) const { return engine.Find(name) != nullptr; }
  // Presses and releases the named button as a tap would.
  void tap(const char* name) {
    auto* object = engine.Find(name);
    // A failed ASSERT returns from this helper alone; the calling test goes on with its next line.
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<eng::Button>()->Click();
    engine.step(kFrame);
  }
  // What a load came back with. `answered` tells a load still under way from one that has ended,
  // since `ad` and `error` are both empty until then.
  struct Loaded {
    std::shared_ptr<FullScreenAd> ad;
    std::optional<std::string> error;
    bool answered = false;
  };
  std::shared_ptr<Loaded> load(FullScreenFormat format) {
    // The callback holds its own reference, so an answer that comes after the caller has let go of
    // the result still has somewhere to be written.
    auto result = std::make_shared<Loaded>();
    ads->primary().load(format, "unit/1", AdRequest{}, [result](std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error) {
      *result = {std::move(ad), std::move(error), true};
    });
    return result;
  }

  // Loads an ad of `format` and shows it to its close; false when it did not fill or show.
  bool showOne(FullScreenFormat format) {
    // Works with settings that load and offer the close button at once, as paced() does: it waits
    // 3 frames for each. A cap may refuse at the load, leaving no ad, or at the show, through the
    // failure callback; both come back as false.
    auto loaded = load(format);
    run(0.05);
    if (!loaded->ad) return false;
    bool failed = false;
    // Set before show(), which reports a refusal before it returns; the flag is read on the very
    // next line.
    loaded->ad->onAdFullScreenContentFailed = [&](const std::string&) { failed = true; };
    loaded->ad->show([] {});
    if (failed) return false;
    run(0.05);
    tap("CloseAd");
    run(0.05);
    return true;
  }
  // The caps of these tests, short where the hour allows, with loads and close buttons at once.
  static AdSettings paced() {
    AdSettings settings;
    settings.loadSeconds = 0;
    settings.closeDelaySeconds = 0;
    // With these numbers an interstitial needs 30 s of play first, 60 s since the last one and
    // fewer than three in the past hour. An app-open ad needs 600 s away.
    settings.caps = {.gapSeconds = 60, .firstAfterSeconds = 30, .perHour = 3, .appOpenAwaySeconds = 600};
    return settings;
  }

  fs::path dir;
  eng::Engine engine;
  std::optional<LocalAdNetwork> ads;
};

// Interstitials show at about 30, 91 and 151 s of play. The rewarded ads in between are neither
// refused nor counted, which is why fullScreenAdsShown() ends at 3 and not 5.
TEST_F(LocalAdNetworkTest, FullScreenAdsWaitForTheFirstMinutesTheirGapAndTheHourNotRewardedOnes) {
  network(paced(), false, true);
  auto early = load(FullScreenFormat::Interstitial);
  run(0.05);
  EXPECT_EQ(early->error, LocalAdNetwork::kCappedError);
  EXPECT_TRUE(showOne(FullScreenFormat::Rewarded)) << "a video the child asks for is never capped";
  run(30);
  EXPECT_TRUE(showOne(FullScreenFormat::Interstitial));
  EXPECT_FALSE(showOne(FullScreenFormat::Interstitial)) << "within the gap";
  EXPECT_TRUE(showOne(FullScreenFormat::Rewarded));
  run(60);
  // Two fill while nothing shows; once the first has shown, the second is over the gap.
  auto first = load(FullScreenFormat::Interstitial);
  // Both loads pass the caps because neither ad has been shown yet, so the cap has to be checked
  // again at show().
  auto second = load(FullScreenFormat::Interstitial);
  run(0.05);
  ASSERT_TRUE(first->ad && second->ad);
  std::string refused;
  second->ad->onAdFullScreenContentFailed = [&](const std::string& error) { refused = error; };
  first->ad->show(nullptr);
  // The first card is closed before the second show, so the refusal comes from the gap and not
  // from a card still being up.
  tap("CloseAd");
  second->ad->show(nullptr);
  EXPECT_EQ(refused, LocalAdNetwork::kCappedError);
  run(60);
  EXPECT_TRUE(showOne(FullScreenFormat::Interstitial));
  run(60);
  EXPECT_FALSE(showOne(FullScreenFormat::Interstitial)) << "three an hour";
  EXPECT_EQ(ads->fullScreenAdsShown(), 3);
  // Play time is now about 3661 s. The ad from second 30 left the hour at 3630, while the one from
  // second 91 stays in it until 3691, so exactly one place is free.
  run(3600 - 150);
  EXPECT_TRUE(showOne(FullScreenFormat::Interstitial)) << "the first of the hour has gone by";
}

// Two clocks matter here: play time, which spaces the ads, and wall time, which measures how long
// the player was away. Both must carry over when the network is built again on the same folder.
TEST_F(LocalAdNetworkTest, AppOpenAdsNeedTimeAwayAndTheCapsOutliveARestart) {
  DesktopDevice device;
  LocalDateTime::Span wallOffset{0};
  // The clock adds this offset to the engine's running time. Stepping frames moves play and wall
  // time together; raising the offset moves wall time alone, as when the game is closed.
  device.clock = [&] {
    return LocalDateTime::from({2027, 1, 5, 9}).value() + wallOffset +
           std::chrono::milliseconds(static_cast<long long>(engine.time().realtimeSinceStartup * 1000));
  };
  // The installed device is a local whose clock refers to other locals, so the previous one is put
  // back at the end of the test.
  Device* previous = Device::install(&device);
  network(paced(), false, true);  // the first launch fills no app-open ad
  run(40);
  EXPECT_TRUE(showOne(FullScreenFormat::Interstitial));
  const double played = ads->playSeconds();

  // Straight back: the gap still runs, and an app-open ad needs ten minutes away.
  ads.reset();
  network(paced(), false, true);
  EXPECT_NEAR(ads->playSeconds(), played, 0.1);
  // 61 s is past the 60 s gap, which leaves the missing time away as the reason for the refusal.
  run(61);
  EXPECT_FALSE(showOne(FullScreenFormat::AppOpen));
  // Time in the background is not play time; ten minutes of it allow an app-open ad.
  const double before = ads->playSeconds();
  ads->applicationPaused(true);
  // Frames still run while paused, so wall time goes on by 300 s, but playSeconds() must not move.
  // That is half of the 600 s needed.
  run(300);
  ads->applicationPaused(false);
  EXPECT_NEAR(ads->playSeconds(), before, 0.1);
  EXPECT_FALSE(showOne(FullScreenFormat::AppOpen)) << "five minutes away";
  ads->applicationPaused(true);
  run(601);
  ads->applicationPaused(false);
  EXPECT_TRUE(showOne(FullScreenFormat::AppOpen));
  // Again past the gap, so what refuses the next ad is that the ten minutes away have already been
  // used.
  run(61);
  EXPECT_FALSE(showOne(FullScreenFormat::AppOpen)) << "one app-open ad per time away";

  // Closed for eleven minutes: the next launch opens with one.
  ads.reset();
  // Moved after the old network has closed, so the time it kept lies 11 minutes, or 660 s, before
  // the next launch.
  wallOffset += std::chrono::minutes(11);
  network(paced(), false, true);
  EXPECT_TRUE(showOne(FullScreenFormat::AppOpen));
  Device::install(previous);
}

// With a 1 s load, 0.9 s is too early for an answer and 1.1 s is late enough. The interstitial
// fails by its fill switch, the app-open ad because this is the first launch in the folder; both
// report the configured load error.
TEST_F(LocalAdNetworkTest, LoadsTakeTheirTimeAndFillOrFailAsSet) {
  AdSettings settings;
  settings.loadSeconds = 1;
  settings.fill.interstitial = false;
  settings.loadError = "No fill";
  network(settings);
  auto rewarded = load(FullScreenFormat::Rewarded);
  auto interstitial = load(FullScreenFormat::Interstitial);
  auto appOpen = load(FullScreenFormat::AppOpen);
  run(0.9);
  EXPECT_FALSE(rewarded->answered);
  run(0.2);
  ASSERT_TRUE(rewarded->ad);
  EXPECT_TRUE(rewarded->ad->canShowAd());
  EXPECT_EQ(interstitial->error, "No fill");
  EXPECT_EQ(appOpen->error, "No fill");  // never on an install's first launch
  EXPECT_EQ(ads->counts().requests, 3);
  EXPECT_EQ(ads->counts().childDirected, 3);

  network(settings);  // the next launch fills the app-open ad
  auto second = load(FullScreenFormat::AppOpen);
  run(1.1);
  EXPECT_TRUE(second->ad);

  network(settings, /*offline=*/true);
  auto offline = load(FullScreenFormat::Rewarded);
  run(1.1);
  EXPECT_EQ(offline->error, LocalAdNetwork::kOfflineError);
}

// The close button comes at 2 s and the reward at 5 s. Looked at after 1.9 and 2.1 s, the card
// first lacks and then has its button. Closing at 2.1 s gives no reward; running 3 s more reaches
// 5.1 s and gives one. Either way the ad reports one close.
TEST_F(LocalAdNetworkTest, ARewardedCardCountsDownAndOnlyTheEndRewards) {
  AdSettings settings;
  settings.loadSeconds = 0;
  settings.rewardedSeconds = 5;
  settings.closeDelaySeconds = 2;
  network(settings);
  for (bool watchToTheEnd : {false, true}) {
    SCOPED_TRACE(watchToTheEnd);
    auto loaded = load(FullScreenFormat::Rewarded);
    run(0.1);
    ASSERT_TRUE(loaded->ad);
    int rewards = 0, closes = 0, opens = 0;
    loaded->ad->onAdFullScreenContentOpened = [&] { ++opens; };
    loaded->ad->onAdFullScreenContentClosed = [&] { ++closes; };
    loaded->ad->show([&] { ++rewards; });
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(loaded->ad->canShowAd());  // one show per ad
    EXPECT_TRUE(shown("AdCard"));
    EXPECT_EQ(engine.Find("AdCountdown")->GetComponent<eng::Label>()->text, "5");
    run(1.9);
    EXPECT_FALSE(shown("CloseAd"));
    run(0.2);
    EXPECT_TRUE(shown("CloseAd"));  // closing now earns nothing
    if (watchToTheEnd) {
      run(3);
      EXPECT_EQ(engine.Find("AdCountdown")->GetComponent<eng::Label>()->text, "0");
    }
    tap("CloseAd");
    EXPECT_EQ(rewards, watchToTheEnd ? 1 : 0);
    EXPECT_EQ(closes, 1);
    // The card is looked for some frames after the tap, which leaves the engine time to remove it.
    run(0.1);
    EXPECT_FALSE(shown("AdCard"));
  }
}

// A 3 s delay is checked from both sides, at 2.9 and 3.1 s. Then two ways for show() to fail are
// tried: a card already up, and an error set in the settings. Each reaches the failure callback
// with its own text.
TEST_F(LocalAdNetworkTest, AnInterstitialCardClosesAfterItsDelayAndAShowErrorOpensNothing) {
  AdSettings settings;
  settings.loadSeconds = 0;
  settings.closeDelaySeconds = 3;
  network(settings);
  auto loaded = load(FullScreenFormat::Interstitial);
  run(0.1);
  loaded->ad->show(nullptr);
  EXPECT_EQ(engine.Find("AdCountdown"), nullptr);
  run(2.9);
  EXPECT_FALSE(shown("CloseAd"));
  run(0.2);
  tap("CloseAd");
  run(0.1);
  EXPECT_FALSE(shown("AdCard"));

  // One full-screen ad at a time: a second show while a card is up fails.
  auto first = load(FullScreenFormat::Interstitial);
  auto secondAd = load(FullScreenFormat::Interstitial);
  run(0.1);
  std::string refused;
  secondAd->ad->onAdFullScreenContentFailed = [&](const std::string& error) { refused = error; };
  first->ad->show(nullptr);
  secondAd->ad->show(nullptr);
  EXPECT_EQ(refused, "An ad is already showing.");
  run(3.1);
  tap("CloseAd");

  settings.showError = "video error";
  network(settings);
  // The load still fills with a show error set; the failure appears at show(), and no card is
  // opened.
  loaded = load(FullScreenFormat::Interstitial);
  run(0.1);
  std::string failure;
  loaded->ad->onAdFullScreenContentFailed = [&](const std::string& error) { failure = error; };
  loaded->ad->show(nullptr);
  EXPECT_EQ(failure, "video error");
  EXPECT_FALSE(shown("AdCard"));
}

// A banner appears by itself once its 0.5 s load is over, with no call to show(). hide() and
// show() then act at once, without a frame in between.
TEST_F(LocalAdNetworkTest, BannersShowWhenLoadedAndHideWithoutReloading) {
  AdSettings settings;
  settings.loadSeconds = 0.5f;
  network(settings);
  auto banner = ads->primary().createBanner("unit/banner", AdSize::Banner, AdPosition::Bottom);
  int loads = 0;
  banner->onAdLoaded = [&] { ++loads; };
  banner->load(AdRequest{});
  EXPECT_FALSE(shown("AdBanner"));
  run(0.6);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(shown("AdBanner"));
  banner->hide();
  EXPECT_FALSE(shown("AdBanner"));
  banner->show();
  EXPECT_TRUE(shown("AdBanner"));
  banner->destroy();
  run(0.1);
  // Looks among hidden objects too, because a banner that was merely hidden would also be missing
  // from shown().
  EXPECT_EQ(engine.FindIncludingHidden("AdBanner"), nullptr);

  settings.fill.mediumRectangle = false;
  network(settings);
  auto rectangle = ads->primary().createBanner("unit/banner", AdSize::MediumRectangle, AdPosition::Top);
  // Both banners raise the same counter. It is still 1 at the end, so neither the show() after
  // hide() nor the rectangle that did not fill called onAdLoaded.
  rectangle->onAdLoaded = [&] { ++loads; };
  rectangle->load(AdRequest{});
  run(0.6);
  EXPECT_EQ(loads, 1);  // a failed banner is not observed
  EXPECT_FALSE(shown("AdMediumRectangle"));
}

// Declining leaves the status at Required, so the status alone cannot tell whether the player was
// asked. The kept answer does: after either button the next start calls back without a form.
TEST_F(LocalAdNetworkTest, TheConsentAnswerIsKeptForTheNextStart) {
  AdSettings settings;
  settings.consent = AdSettings::Consent::Required;
  for (const char* button : {"ConsentDecline", "ConsentAgree"}) {
    SCOPED_TRACE(button);
    ads.reset();  // it keeps its state as it closes
    fs::remove_all(dir);
    network(settings);
    EXPECT_EQ(ads->consent().status(), ConsentStatus::Required);
    int answers = 0;
    ads->consent().gather([&](std::optional<std::string> error) {
      EXPECT_FALSE(error);
      ++answers;
    });
    run(0.1);
    ASSERT_TRUE(shown("ConsentForm"));
    tap(button);
    EXPECT_EQ(answers, 1);
    const auto answered = std::string(button) == "ConsentAgree" ? ConsentStatus::Obtained : ConsentStatus::Required;
    EXPECT_EQ(ads->consent().status(), answered);

    network(settings);  // the next start asks no more
    EXPECT_EQ(ads->consent().status(), answered);
    ads->consent().gather([&](std::optional<std::string>) { ++answers; });
    run(0.2);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(shown("ConsentForm"));
  }

  ads.reset();
  // Removes the kept answer, since with one there would be no form to ask for and the offline
  // error would not be reached.
  fs::remove_all(dir);
  network(settings, /*offline=*/true);  // no form without a network
  std::optional<std::string> offline;
  ads->consent().gather([&](std::optional<std::string> e) { offline = e; });
  run(0.1);
  EXPECT_EQ(offline, LocalAdNetwork::kOfflineError);
  EXPECT_FALSE(shown("ConsentForm"));

  settings.consentError = "consent service unavailable";
  network(settings);
  std::optional<std::string> error;
  ads->consent().gather([&](std::optional<std::string> e) { error = e; });
  run(0.1);
  EXPECT_EQ(error, "consent service unavailable");
}

// Members left out keep their defaults: `firstAfterSeconds` stays 180 although its neighbours in
// `caps` are set. 86400 is accepted for the time away because that member has its own limit of
// 604800, while the other seconds end at 3600.
TEST(AdSettingsTest, ReadsEveryMemberAndRejectsBadValuesWithTheDefaults) {
  const auto read = parseAdSettings(
      R"({"fill":{"rewarded":false,"appOpen":false},"secondNetwork":{"supported":false},"loadSeconds":2,)"
      R"("loadError":"nope","showError":"x","rewardedSeconds":7,"closeDelaySeconds":1,"consent":"required",)"
      R"("consentError":"e","parentalGate":false,"caps":{"gapSeconds":60,"perHour":4,"appOpenAwaySeconds":86400},)"
      R"("units":{"banner":"p/b","appOpen":"p/a"},"providers":{"second":"s2"}})");
  ASSERT_FALSE(read.error) << *read.error;
  const auto& s = read.settings;
  EXPECT_FALSE(s.fill.rewarded);
  EXPECT_FALSE(s.fill.appOpen);
  EXPECT_TRUE(s.fill.interstitial);
  EXPECT_FALSE(s.second.supported);
  EXPECT_EQ(s.loadSeconds, 2);
  EXPECT_EQ(s.loadError, "nope");
  EXPECT_EQ(s.showError, "x");
  EXPECT_EQ(s.rewardedSeconds, 7);
  EXPECT_EQ(s.closeDelaySeconds, 1);
  EXPECT_EQ(s.consent, AdSettings::Consent::Required);
  EXPECT_EQ(s.consentError, "e");
  EXPECT_FALSE(s.parentalGate);
  EXPECT_EQ(s.caps.gapSeconds, 60);
  EXPECT_EQ(s.caps.firstAfterSeconds, 180);
  EXPECT_EQ(s.caps.perHour, 4);
  EXPECT_EQ(s.caps.appOpenAwaySeconds, 86400);
  EXPECT_EQ(s.ids.units.banner, "p/b");
  EXPECT_EQ(s.ids.units.appOpen, "p/a");
  EXPECT_EQ(s.ids.units.rewarded, AdReleaseIds{}.units.rewarded);
  EXPECT_EQ(s.ids.secondProvider, "s2");
  EXPECT_EQ(s.ids.primaryProvider, "primary");
  // `false` is the accepted short form for no caps; `true` has no meaning there and is refused
  // below.
  EXPECT_EQ(parseAdSettings(R"({"caps":false})").settings.caps.perHour, AdSettings::Caps::kMostPerHour);

  struct Case {
    const char* text;
    const char* error;
  };
  // One fault per text. The message names the member by its path, such as caps.perHour, and gives
  // the accepted range or type.
  const Case bad[] = {
      {"{", "not valid JSON"},
      {"[]", "the top level must be an object"},
      {R"({"fill":true})", "fill must be an object"},
      {R"({"fill":{"banner":"no"}})", "fill.banner must be true or false"},
      {R"({"loadSeconds":-1})", "loadSeconds must be a number of seconds from 0 to 3600"},
      {R"({"rewardedSeconds":1e9})", "rewardedSeconds must be a number of seconds from 0 to 3600"},
      {R"({"consent":"maybe"})", "consent must be \"required\" or \"notRequired\""},
      {R"({"parentalGate":1})", "parentalGate must be true or false"},
      {R"({"caps":true})", "caps must be an object or false"},
      {R"({"caps":{"perHour":1.5}})", "caps.perHour must be a whole number from 0 to 3600"},
      {R"({"caps":{"appOpenAwaySeconds":1e9}})", "caps.appOpenAwaySeconds must be a number of seconds from 0 to 604800"},
      {R"({"units":["a/b"]})", "units must be an object"},
      {R"({"units":{"rewarded":""}})", "units.rewarded must not be empty"},
      {R"({"providers":{"primary":7}})", "providers.primary must be a text"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    const auto result = parseAdSettings(c.text);
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(result.settings.fill.rewarded);  // the defaults apply
    EXPECT_FALSE(result.settings.showError.size());
    EXPECT_EQ(result.settings.ids.primaryProvider, "primary");
  }
}

// 900.5 and 700.25 are exact in binary, so the doubles can be compared for equality after the trip
// through text. The times in `fullScreenAds` are points in play time and may not lie beyond
// `playSeconds`: 20 with only 10 s played is refused as damage.
TEST(LocalAdStateTest, RoundTripsAndRejectsDamage) {
  LocalAdState state;
  state.launchedBefore = true;
  state.consent = LocalAdState::Answer::Declined;
  state.playSeconds = 900.5;
  state.fullScreenAds = {300, 700.25};
  state.lastSeen = LocalDateTime::from({2027, 1, 5, 9, 30});
  const auto read = parseLocalAdState(writeLocalAdState(state));
  ASSERT_FALSE(read.error) << *read.error;
  EXPECT_TRUE(read.state.launchedBefore);
  EXPECT_EQ(read.state.consent, LocalAdState::Answer::Declined);
  EXPECT_EQ(read.state.playSeconds, 900.5);
  EXPECT_EQ(read.state.fullScreenAds, state.fullScreenAds);
  EXPECT_EQ(read.state.lastSeen, state.lastSeen);
  for (const char* damaged : {"", "[1]", R"({"consent":"yes"})", R"({"launchedBefore":"true"})",
                              R"({"playSeconds":-1})", R"({"playSeconds":10,"fullScreenAds":[20]})",
                              R"({"fullScreenAds":"x"})", R"({"lastSeen":"yesterday"})"}) {
    SCOPED_TRACE(damaged);
    const auto result = parseLocalAdState(damaged);
    EXPECT_TRUE(result.error);
    EXPECT_FALSE(result.state.launchedBefore);
  }
}

}  // namespace
