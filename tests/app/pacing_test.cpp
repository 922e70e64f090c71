/*
 * Plays one script through the real scenes several times with different frame lengths and compares
 * what each play leaves behind. A play gets its own store, device, analytics client and engine,
 * installs them in place of the process-wide ones, and puts those back before its locals go. The
 * script runner acts before each engine step, and the caller supplies the step's length. The
 * headless play sets the expected store and events; the paced plays take their lengths from a
 * frame pacer on a simulated clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/fresh_launch.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/desktop_analytics_client.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/preference_store.h"
#include "scenes/scene_list.h"

namespace {

namespace fs = std::filesystem;

// Keeps the preferences in a map the test can read, so a whole store can be compared with another
// in one go.
class MapStore final : public PreferenceStore {
 public:
  std::map<std::string, PrefValue> values;

 protected:
  // The pointer leads into the map and holds until that key is written again, as map entries do
  // not move when others are added.
  const PrefValue* find(std::string_view key) const override {
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &it->second;
  }
  bool put(std::string_view key, PrefValue value) override {
    values[std::string(key)] = std::move(value);
    return true;
  }
};

struct Outcome {
  std::map<std::string, PrefValue> store;
  std::vector<std::string> events;  // without their sequence number and time
  std::string failure;
};

// The introduction by script, then the first order taken and its ingredients gathered.
constexpr const char* kScript = R"(wait-scene 7_Starting Tutorial 10
wait 3
tap NextBtn
wait 3
tap NextBtn
wait 3
tap NextBtn
wait 3
tap NextBtn
wait-scene 2_Main Menu 10
wait 3
tap Open_Oder
wait 1.5
tap SwitchScene
wait 2
tap GenerateFood1
wait 0.5
tap GenerateFood2
wait 0.5
tap GenerateFood3
wait 1.5
tap tickBtn
wait-scene 3_Wash Scene 15
wait 2
)";

// Plays the script from a fresh install, each frame `nextDelta()` real seconds long.
Outcome play(const std::function<float()>& nextDelta, bool drawEveryFrame) {
  // The process id keeps test programs running side by side apart; plays within one process share
  // the name, hence the removal before use.
  const fs::path dir = fs::temp_directory_path() / ("pacing_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto quiet = eng::log::setSink([](eng::log::Level, std::string_view) {});
  MapStore store;
  PlayerPrefs::Use(&store);
  DesktopDevice device;
  Device* previousDevice = Device::install(&device);
  // Every play starts the random sequence at the same point, so chance does not set the plays
  // apart.
  eng::random::seed(7);
  freshLaunch();
  Outcome outcome;
  {
    eng::headless::HeadlessBackend backend(FOODSTALL_SOURCE_ASSETS);
    backend.setDrawEveryFrame(drawEveryFrame);
    eng::Engine engine;
    // The clock reads the engine, which is declared first and so outlives the client.
    DesktopAnalyticsClient analytics(dir, [&engine] { return engine.time().realtimeSinceStartup; });
    AnalyticsClient* previousAnalytics = AnalyticsClient::install(&analytics);
    registerGameScenes(engine);
    backend.attach(engine);
    ScriptRunner runner(script::parse(kScript).lines, [](const std::string&) { return true; });
    engine.LoadSceneNow(0);
    // The bound ends a play whose script would otherwise keep running for ever.
    for (int frame = 0; frame < 200000; ++frame) {
      // The script acts first, so the step that follows sees its taps. A failed or finished script
      // leaves the loop without another step.
      const auto status = runner.tick(engine);
      if (status == ScriptRunner::Status::Failed) outcome.failure = runner.error();
      if (status != ScriptRunner::Status::Running) break;
      engine.step(nextDelta());
      analytics.deliverDueAnswers();
    }
    // Must come before the block ends, since the installed client is destroyed there.
    AnalyticsClient::install(previousAnalytics);
  }
  std::ifstream events(dir / DesktopAnalyticsClient::kEventsFileName);
  // Cuts a part such as "seq":12,"t":3.5, out of each line: the time depends on the frame lengths,
  // which differ between plays by design.
  const std::regex stamp(R"("seq":\d+,"t":[0-9.]+,)");
  for (std::string line; std::getline(events, line);) outcome.events.push_back(std::regex_replace(line, stamp, ""));
  outcome.store = store.values;
  // The device and the store are locals of this function, so nothing may go on pointing at them
  // after it returns.
  Device::install(previousDevice);
  PlayerPrefs::Use(nullptr);
  eng::log::setSink(std::move(quiet));
  fs::remove_all(dir);
  return outcome;
}

// Drawing fewer frames, or frames of other lengths, changes neither what the game stores nor
// what it reports.
TEST(Pacing, HeadlessAndPacedRunsOfOneScriptReachTheSameStoreAndEvents) {
  const Outcome headless = play([] { return eng::headless::HeadlessBackend::kStep; }, true);
  ASSERT_EQ(headless.failure, "");
  // Two plays that did nothing would agree as well; this and the next line make sure the expected
  // side holds something to compare.
  ASSERT_FALSE(headless.events.empty());
  ASSERT_TRUE(headless.store.contains("TotalfoodHold"));
  for (int rate : {30, 60, 140}) {
    SCOPED_TRACE(rate);
    double now = 0;
    int frame = 0;
    // Time moves only when the test adds to `now`, so no play waits for a real clock.
    eng::FramePacer pacer([&now] { return now; });
    pacer.setRate(rate);
    const Outcome paced = play(
        [&] {
          // Moves the clock to the next frame's due time, and 2 ms past it on frames 5, 10, 15 and
          // so on. The pacer then reads the moved clock, so the order of these two lines matters.
          now += pacer.untilNextFrame() + (++frame % 5 == 0 ? 0.002 : 0.0);  // a late frame now and then
          return pacer.beginFrame();
        },
        false);
    EXPECT_EQ(paced.failure, "");
    EXPECT_EQ(paced.store, headless.store);
    EXPECT_EQ(paced.events, headless.events);
  }
}

}  // namespace
