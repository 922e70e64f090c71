/*
 * Checks how the ad switches fetch their remote values: when they ask, what counts as an answer
 * and which text turns a format off. A scripted client keeps the callbacks until a test answers
 * them, and a forced network state stands in for the device's own. The switches live in a static
 * instance that survives scene changes, so the fixture clears it before and after each test.
 * Frames are stepped by hand, which makes the request times predictable to within a frame or two.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/remote_ad_switches.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/analytics_client.h"
#include "platform/desktop_analytics_client.h"
#include "platform/device.h"
#include "temp_dir.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// Holds each fetch until the test answers it, and notes the game time it was asked at.
class ScriptedClient final : public AnalyticsClient {
 public:
  bool initialized = false;
  bool answerAtOnce = false;
  std::map<std::string, std::string, std::less<>> values;
  std::vector<double> fetchTimes;
  std::vector<std::function<void(bool)>> pending;

  void initialize() override { initialized = true; }
  bool isInitialized() const override { return initialized; }
  void customEvent(std::string, Params) override {}
  void progressionEvent(ProgressionStatus, std::string, std::string) override {}
  void adEvent(std::string, std::string, std::string, std::string) override {}
  void fetchRemoteConfig(std::function<void(bool)> done) override {
    // Game time stands still while the time scale is 0, so these entries can be compared with the
    // waits of the fetch loop.
    fetchTimes.push_back(eng::Engine::current().time().time);
    if (answerAtOnce) done(true);
    else pending.push_back(std::move(done));
  }
  std::optional<std::string> remoteValue(std::string_view key) override {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  void answer(bool ok) {
    // The list is emptied before the callbacks run. A callback that asks again then adds to the
    // new list and does not disturb the one being walked.
    auto answers = std::move(pending);
    pending.clear();
    for (auto& done : answers) done(ok);
  }
};

struct RemoteAdSwitchesTest : ::testing::Test {
  // The client and device must be installed before the scene creates the switches. Both installs
  // return the previous object, which the destructor needs to put things back before this
  // fixture's members go.
  RemoteAdSwitchesTest() {
    RemoteAdSwitches::instance.reset();
    previousClient = AnalyticsClient::install(&client);
    previousDevice = Device::install(&device);
    device.forcedReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    previousSink = eng::log::setSink([this](eng::log::Level, std::string_view line) { log.emplace_back(line); });
    engine.registerScene("#0", [] { eng::GameObject::Create("RemoteAdSwitches")->AddComponent<RemoteAdSwitches>(); });
    engine.registerScene("2_Main Menu", [] {});
  }
  ~RemoteAdSwitchesTest() override {
    RemoteAdSwitches::instance.reset();
    AnalyticsClient::install(previousClient);
    Device::install(previousDevice);
    eng::log::setSink(std::move(previousSink));
  }

  // Opens the start-up scene and runs its first frame (the switches start there).
  RemoteAdSwitches& startUp() {
    engine.LoadSceneNow(0);
    engine.step(kFrame);
    return *RemoteAdSwitches::instance;
  }
  void run(double seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) engine.step(kFrame);
  }
  // The order here is fixed: banner, second banner, custom banner, interstitial, app open.
  // Expected lists and the key table below rely on the same positions.
  static std::vector<bool> states(const RemoteAdSwitches& s) {
    return {s.ReturnBannerState(), s.ReturnBannerB2State(), s.ReturnCustomBannerState(), s.ReturnInterstitialState(),
            s.ReturnAppOpenState()};
  }

  eng::Engine engine;
  ScriptedClient client;
  DesktopDevice device;
  AnalyticsClient* previousClient = nullptr;
  Device* previousDevice = nullptr;
  std::vector<std::string> log;
  eng::log::Sink previousSink;
};

// The state when no remote value says otherwise, one entry for each format in states().
const std::vector<bool> kAllOn(5, true);

TEST_F(RemoteAdSwitchesTest, UnansweredRequestsRepeatEvery17GameSecondsWithEveryFormatAllowed) {
  client.initialized = true;
  auto& switches = startUp();
  const double started = engine.time().time;
  // Requests are due about 2, 19 and 36 s after the start, so 40 s hold three of them. The next is
  // due at about 53 s, inside the 17 s that run after the failed answer.
  run(40);
  ASSERT_EQ(client.fetchTimes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(client.fetchTimes[i] - started, 2 + 17.0 * i, 2 * kFrame);
  EXPECT_EQ(states(switches), kAllOn);
  EXPECT_FALSE(switches.connectionBuild);

  client.answer(false);  // a failed refresh is no answer: the loop goes on
  run(17);
  EXPECT_EQ(client.fetchTimes.size(), 4u);
  EXPECT_FALSE(switches.connectionBuild);
}

TEST_F(RemoteAdSwitchesTest, AnAnswerFixesTheSwitchesAndEndsTheLoopMissingValuesStayOn) {
  client.initialized = true;
  auto& switches = startUp();
  run(2.5);
  ASSERT_EQ(client.fetchTimes.size(), 1u);
  client.values = {{"interstitialDisplay", "false"}, {"bannerDisplayB2", "true"}};
  client.answer(true);
  EXPECT_TRUE(switches.connectionBuild);
  // Only the interstitial, fourth in the list, was sent as false. The three formats with no value
  // keep their default of true.
  EXPECT_EQ(states(switches), (std::vector<bool>{true, true, true, false, true}));

  client.values = {};  // the values are read once, at the answer
  run(60);
  EXPECT_EQ(client.fetchTimes.size(), 1u);
  EXPECT_FALSE(switches.ReturnInterstitialState());
}

TEST_F(RemoteAdSwitchesTest, OnlyTheExactTextTrueTurnsASwitchOn) {
  const char* keys[] = {"bannerDisplay", "bannerDisplayB2", "customBannerDisplay", "interstitialDisplay",
                        "openAppDisplay"};
  struct Case {
    const char* value;
    bool on;
  };
  const Case cases[] = {{"true", true},  {"True", false},  {"TRUE", false}, {" true", false}, {"true ", false},
                        {"1", false},    {"false", false}, {"", false},     {"yes", false}};
  client.answerAtOnce = true;
  client.initialized = true;
  startUp();
  // Five keys with nine texts give 45 launches. Each sends a value for one key only, so a switch
  // that listened to the wrong key would show up in the comparison.
  for (std::size_t k = 0; k < std::size(keys); ++k)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(keys[k]) + " = \"" + c.value + "\"");
      // A fresh launch: the old switches go, the start-up scene makes new ones.
      eng::Destroy(&RemoteAdSwitches::instance->gameObject());
      // Destruction takes effect as the frame runs. Without this step the old instance could still
      // be there when the scene makes the new one, which would then remove itself as a duplicate.
      engine.step(kFrame);
      client.values = {{keys[k], c.value}};
      auto& switches = startUp();
      run(2.5);
      ASSERT_TRUE(switches.connectionBuild);
      // Starts from all on and changes the one position under test: for "True" at key 3 the
      // expected list is true, true, true, false, true.
      auto expected = kAllOn;
      expected[k] = c.on;
      EXPECT_EQ(states(switches), expected);
    }
}

TEST_F(RemoteAdSwitchesTest, WithoutANetworkNothingStartsAndTheClientComesUpWhenOneAppears) {
  device.forcedReachability = NetworkReachability::NotReachable;
  auto& switches = startUp();
  // Long enough for the attempts at about 2, 19 and 36 s, so the loop has had several chances to
  // start the client and has passed them all.
  run(40);
  EXPECT_FALSE(client.initialized);
  EXPECT_TRUE(client.fetchTimes.empty());
  EXPECT_TRUE(log.empty());

  device.forcedReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  // One more attempt falls into these 17 s. It finds the network, brings the client up and sends
  // the first request without waiting for another round.
  run(17);
  EXPECT_TRUE(client.initialized);
  EXPECT_EQ(log, std::vector<std::string>{"SDK Status True"});
  EXPECT_EQ(client.fetchTimes.size(), 1u);
  EXPECT_EQ(states(switches), kAllOn);
}

// Being initialized is not enough for a request: the network state is looked at as well, and the
// switches keep their defaults meanwhile.
TEST_F(RemoteAdSwitchesTest, AClientAlreadyUpIsNotAskedWhileTheDeviceIsOffline) {
  client.initialized = true;  // brought up by another part of the game before the network went
  device.forcedReachability = NetworkReachability::NotReachable;
  auto& switches = startUp();
  run(40);
  EXPECT_TRUE(client.fetchTimes.empty());
  EXPECT_EQ(states(switches), kAllOn);
}

TEST_F(RemoteAdSwitchesTest, APausedGameHoldsTheFetchLoop) {
  client.initialized = true;
  startUp();
  engine.time().timeScale = 0;
  // The frames still run here, but game time does not advance, so the first wait of 2 s has not
  // begun to count down. It ends within the 2.1 s that follow once the scale is back at 1.
  run(30);
  EXPECT_TRUE(client.fetchTimes.empty());
  engine.time().timeScale = 1;
  run(2.1);
  EXPECT_EQ(client.fetchTimes.size(), 1u);
}

TEST_F(RemoteAdSwitchesTest, TheFirstInstanceSurvivesSceneChangesAndAReloadedOneDestroysItself) {
  client.initialized = true;
  auto& first = startUp();
  run(2.5);
  client.values = {{"openAppDisplay", "false"}};
  client.answer(true);

  engine.LoadScene("2_Main Menu");
  run(1);
  engine.LoadScene(0);  // the start-up scene again, with a second RemoteAdSwitches
  // Leaves time for a request at 2 s, so the count of one below shows that the second object
  // started no loop of its own.
  run(5);
  EXPECT_EQ(RemoteAdSwitches::instance.get(), &first);
  EXPECT_EQ(engine.FindObjectsOfType<RemoteAdSwitches>().size(), 1u);
  EXPECT_FALSE(first.ReturnAppOpenState());
  EXPECT_EQ(client.fetchTimes.size(), 1u);  // the duplicate never asked
}

// The client still holds the callback after its component is gone. Calling it must neither touch
// the dead object nor bring an instance back.
TEST_F(RemoteAdSwitchesTest, AnAnswerForDestroyedSwitchesIsDropped) {
  client.initialized = true;
  startUp();
  run(2.5);
  eng::Destroy(&RemoteAdSwitches::instance->gameObject());
  engine.step(kFrame);
  client.answer(true);
  EXPECT_FALSE(RemoteAdSwitches::instance);
}

// The desktop client answers through its pump, which the app calls after every frame.
TEST_F(RemoteAdSwitchesTest, TheDesktopClientsRemoteConfigReachesTheSwitches) {
  const TempDir scratch("foodstall-remote");
  const std::filesystem::path& dir = scratch.path();
  std::ofstream(dir / "remote-config.json") << R"({"bannerDisplay":"false","interstitialDisplay":"TRUE"})";
  // The lambda gives the client the engine's real time as its clock, so the delay of its answers
  // follows the stepped frames.
  DesktopAnalyticsClient desktop(dir, [this] { return engine.time().realtimeSinceStartup; });
  AnalyticsClient::install(&desktop);

  auto& switches = startUp();
  // 180 frames are 3 s, which covers the first wait of 2 s and leaves about one second for the
  // answer to be delivered.
  for (int frame = 0; frame < 180; ++frame) {
    engine.step(kFrame);
    desktop.deliverDueAnswers();
  }
  EXPECT_TRUE(switches.connectionBuild);
  EXPECT_EQ(states(switches), (std::vector<bool>{false, true, true, false, true}));
  // The desktop client is a local and goes at the end of this test, so the installed pointer must
  // leave it first.
  AnalyticsClient::install(&client);
}

}  // namespace
