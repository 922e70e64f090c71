/*
 * Checks the exact events AnalyticsEvents sends and the moment it initialises the client. The
 * fixture swaps a recording client, a device with a chosen reachability and a log sink into
 * process-wide slots, and puts the previous ones back at the end. A test loads a scene holding a
 * wrapper or creates one by hand, steps the engine so that it starts, calls an operation and
 * compares the recorded lines. Since those slots are shared, two of these fixtures must not be
 * alive at the same time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/analytics_events.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/analytics_client.h"
#include "platform/device.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// Writes each event as one readable line: "progression started Scene 4_Cook",
// "custom Scene Number=4_Cook Status=Started".
class RecordingClient final : public AnalyticsClient {
 public:
  std::vector<std::string> events;
  int initializeCalls = 0;

  void initialize() override { ++initializeCalls; }
  // True from the first initialize on, and it stays true across scene loads; a later wrapper is
  // still expected to call initialize again.
  bool isInitialized() const override { return initializeCalls > 0; }
  void customEvent(std::string name, Params params) override {
    std::string line = "custom " + name;
    // Keeps the order in which the parameters arrive, so swapping two of them in the wrapper
    // changes the line and fails the comparison.
    for (const auto& [key, value] : params) line += " " + key + "=" + value;
    events.push_back(line);
  }
  void progressionEvent(ProgressionStatus status, std::string group, std::string level) override {
    events.push_back("progression " + std::string(progressionStatusWord(status)) + " " + group + " " + level);
  }
  void adEvent(std::string, std::string, std::string, std::string) override {}
  void fetchRemoteConfig(std::function<void(bool)>) override {}
  std::optional<std::string> remoteValue(std::string_view) override { return std::nullopt; }
};

struct AnalyticsEventsTest : ::testing::Test {
  AnalyticsEventsTest() {
    previousClient = AnalyticsClient::install(&client);
    // Forced online so the result does not depend on the network of the machine running the tests;
    // the offline test overrides it before loading its scene.
    device.forcedReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    previousDevice = Device::install(&device);
    // The sink captures this fixture, so it must be replaced before the fixture's log is
    // destroyed.
    previousSink = eng::log::setSink([this](eng::log::Level, std::string_view line) { log.emplace_back(line); });
    engine.registerScene("Empty", [] {});
    engine.registerScene("Other", [] { eng::GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>(); });
    engine.registerScene("With3D", [] {
      eng::GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>().gameType = GameType::Game3D;
    });
    // Begins in a scene without a wrapper, so the client has not been initialised when a test body
    // starts.
    engine.LoadSceneNow(0);
    engine.step(kFrame);
  }
  ~AnalyticsEventsTest() override {
    // The destructor body runs before the members are destroyed, so whatever the engine does while
    // it is torn down no longer reaches this client, device or log.
    AnalyticsClient::install(previousClient);
    Device::install(previousDevice);
    eng::log::setSink(std::move(previousSink));
  }
  // Looked up afresh on each call, because load brings in a new scene with a wrapper of its own;
  // do not keep the reference across a load.
  AnalyticsEvents& events() { return *Larkspur::Singleton<AnalyticsEvents>::Instance(); }
  // Loads at the end of one frame; the new scene starts in the next.
  void load(const char* scene) {
    engine.LoadScene(scene);
    engine.step(kFrame);
    engine.step(kFrame);
  }

  eng::Engine engine;
  RecordingClient client;
  AnalyticsClient* previousClient = nullptr;
  DesktopDevice device;
  Device* previousDevice = nullptr;
  std::vector<std::string> log;
  eng::log::Sink previousSink;
};

TEST_F(AnalyticsEventsTest, EachOperationSendsItsEventsWithFixedNamesParameterOrderAndStatusWords) {
  struct Case {
    const char* operation;
    std::function<void(AnalyticsEvents&)> call;
    // Compared as a whole list, so an extra, missing or reordered event fails too. LevelStarted
    // must send its progression line before its custom one.
    std::vector<std::string> sent;
    // An empty list means the operation must log nothing.
    std::vector<std::string> logged;
  };
  const std::vector<Case> cases = {
      {"LevelStarted", [](auto& e) { e.LevelStarted("7_Starting Tutorial"); },
       {"progression started Scene 7_Starting Tutorial", "custom Scene Number=7_Starting Tutorial Status=Started"},
       {}},
      {"LevelCompleted", [](auto& e) { e.LevelCompleted("3_Wash Scene"); },
       {"progression completed Scene 3_Wash Scene", "custom Scene Number=3_Wash Scene Status=Completed"},
       {}},
      {"LevelRestarted", [](auto& e) { e.LevelRestarted("4_Cook"); },
       {"custom Scene Number=4_Cook Status=Restarted"},
       {}},
      {"PlayBtnPress", [](auto& e) { e.PlayBtnPress(); }, {"custom PlayBtnPressed"}, {}},
      {"RateUs", [](auto& e) { e.RateUs(); }, {"custom RateUsBtnPressed"}, {}},
      {"FoodUnlock", [](auto& e) { e.FoodUnlock("5"); }, {"custom FoodItem ItemNumber=5 Status=Unlcoked"},
       {"FoodItem 5 Unlcoked"}},
      {"DressUpUnlock", [](auto& e) { e.DressUpUnlock("2"); }, {"custom DressUpItem ItemNumber=2 Status=Unlcoked"},
       {"DressUpItem 2 Unlcoked"}},
      {"ProgressLevel", [](auto& e) { e.ProgressLevel("4"); }, {"custom ProgressLevel Level=4 Status=Achieved"},
       {"ProgressLevel 4 Achieved"}},
      {"TotalOrders", [](auto& e) { e.TotalOrders("12"); }, {"custom TotalOrders Orders=12 Status=Completed"},
       {"TotalOrders 12 Completed"}},
      {"DailyRward", [](auto& e) { e.DailyRward("9"); }, {"custom DailyReward Day=9 Status=Collected"},
       {"DailyReward 9 Collected"}},
  };
  load("Other");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // One wrapper serves all the rows, so both records are emptied before each call; this also
    // drops what loading the scene left behind.
    client.events.clear();
    log.clear();
    c.call(events());
    EXPECT_EQ(client.events, c.sent);
    EXPECT_EQ(log, c.logged);
  }
}

TEST_F(AnalyticsEventsTest, AWrapperInitialisesTheClientWhenItStartsOncePerWrapper) {
  auto& placed = eng::GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
  // Creating the component is not enough: its start runs in the next step, which takes the count
  // from 0 to 1.
  EXPECT_EQ(client.initializeCalls, 0);
  engine.step(kFrame);
  EXPECT_EQ(client.initializeCalls, 1);
  EXPECT_EQ(placed.eventName, "Scene");
  placed.LevelStarted("4_Cook");
  engine.step(kFrame);
  // Neither an event nor a further frame may initialise the client again.
  EXPECT_EQ(client.initializeCalls, 1);

  load("Other");  // a new scene's wrapper initialises again
  events().PlayBtnPress();
  EXPECT_EQ(client.initializeCalls, 2);
}

TEST_F(AnalyticsEventsTest, OfflineAWrapperLeavesTheClientDownAndStillSendsItsEvents) {
  // Has to be set before the load, because the wrapper looks at reachability when it starts.
  device.forcedReachability = NetworkReachability::NotReachable;
  load("Other");
  events().LevelStarted("4_Cook");
  EXPECT_EQ(client.initializeCalls, 0);
  // The progression line and the custom line of the one LevelStarted call.
  EXPECT_EQ(client.events.size(), 2u);
}

TEST_F(AnalyticsEventsTest, AWrapperCalledBeforeItStartsSendsUnderItsNameAtOnce) {
  // Made in this frame, called before its first Start.
  eng::GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
  events().LevelStarted("5_Delivery Scene");
  EXPECT_EQ(client.events, (std::vector<std::string>{"progression started Scene 5_Delivery Scene",
                                                      "custom Scene Number=5_Delivery Scene Status=Started"}));
  // The early call made the wrapper start itself. The step below reaches its regular start, and
  // the count must stay at 1 rather than become 2.
  EXPECT_EQ(client.initializeCalls, 1);
  engine.step(kFrame);
  EXPECT_EQ(client.initializeCalls, 1);
}

TEST_F(AnalyticsEventsTest, A3DGameSendsLevelEventsUnderLevel) {
  load("With3D");
  // The 3D game type set by the scene turns the default "Scene" into "Level", which then serves
  // both as the progression group and as the front of the "Level Number" key.
  EXPECT_EQ(events().eventName, "Level");
  client.events.clear();
  events().LevelCompleted("4_Cook");
  events().LevelRestarted("4_Cook");
  EXPECT_EQ(client.events,
            (std::vector<std::string>{"progression completed Level 4_Cook",
                                      "custom Level Number=4_Cook Status=Completed",
                                      "custom Level Number=4_Cook Status=Restarted"}));
}

}  // namespace
