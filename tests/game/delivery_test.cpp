/*
 * Runs the delivery scene frame by frame with no input and checks how it ends by itself. The
 * fixture registers a small scene list, installs a recorder for progression events and starts in
 * the first scene. The test then loads the delivery scene, steps until it is left, and compares
 * the elapsed time, the loading request and the two recorded events. Recorder and test read the
 * same engine clock, so their times can be compared directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "game/quiet_analytics.h"
#include "kitchen/delivery_scene.h"
#include "platform/analytics_client.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_sounds.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/sound_manager.h"
#include "game_sound_clips.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// Progression events as "started 5_Delivery Scene" with the real second they were sent at.
class ProgressionRecorder final : public QuietAnalytics {
 public:
  // The clock comes in as a function so that each event reads the time at the moment it is sent.
  explicit ProgressionRecorder(std::function<double()> now) : now_(std::move(now)) {}
  struct Event {
    std::string text;
    double at;
  };
  std::vector<Event> events;

  void progressionEvent(ProgressionStatus status, std::string, std::string level) override {
    events.push_back({std::string(progressionStatusWord(status)) + " " + level, now_()});
  }
  // Does nothing, so the callback is never called.
  void fetchRemoteConfig(std::function<void(bool)>) override {}

 private:
  std::function<double()> now_;
};

void buildDelivery() {
  scenes::buildDeliveryScene();
}

struct DeliveryTest : ::testing::Test, GameSoundClips {
  DeliveryTest() : GameSoundClips(0.5f, 30) {
    PlayerPrefs::Use(&store);
    previousClient = AnalyticsClient::install(&analytics);
    // These statics outlive a single test, so they are reset before any scene is built.
    GameManager::Pause = false;
    Larkspur::SoundManager::instance.reset();
    Larkspur::BackGroundMusic::instance.reset();
    LoadingRequest::SceneName.clear();
    // Registration order sets the scene indices: this one is 0, "Loading" is 1 and the delivery
    // scene is 2.
    engine.registerScene("4_Cook", [] { eng::GameObject::Create("GameManager")->AddComponent<GameManager>(); });
    // The loading screen's place in the list; here it only has to be reached.
    engine.registerScene("Loading", [] { eng::GameObject::Create("GameManager")->AddComponent<GameManager>(); });
    engine.registerScene("5_Delivery Scene", buildDelivery);
    engine.LoadSceneNow(0);
    engine.step(kFrame);
  }
  ~DeliveryTest() override {
    AnalyticsClient::install(previousClient);
    PlayerPrefs::Use(nullptr);
  }

  MemoryPreferenceStore store;
  eng::Engine engine;
  // Declared after the engine its lambda reads, so it is destroyed before it.
  ProgressionRecorder analytics{[this] { return engine.time().realtimeSinceStartup; }};
  AnalyticsClient* previousClient = nullptr;
};

TEST_F(DeliveryTest, WithoutAnyInputTheEatingSceneLoadsSixPointTwoSecondsAfterEntryWithTheAnalyticsPair) {
  engine.LoadScene("5_Delivery Scene");
  engine.step(kFrame);  // the load
  engine.step(kFrame);  // the scene starts
  const double entry = engine.time().realtimeSinceStartup;
  // The ten second limit ends the loop if the scene never leaves; the checks below then fail
  // instead of the test hanging.
  while (engine.activeSceneName() == "5_Delivery Scene" && engine.time().realtimeSinceStartup - entry < 10)
    engine.step(kFrame);

  const double left = engine.time().realtimeSinceStartup - entry;
  // Time advances in whole frames, so the exit may miss the exact second; one and a half frames is
  // 0.025 s.
  EXPECT_NEAR(left, DeliveryScene::kSeconds, 1.5 * kFrame);
  // Index 1 is "Loading": the eating scene is only requested by name, not entered directly.
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(LoadingRequest::SceneName, "6_Eating Scene");
  EXPECT_EQ(LoadingRequest::CurrentSceneName, "5_Delivery Scene");

  ASSERT_EQ(analytics.events.size(), 2u);
  EXPECT_EQ(analytics.events[0].text, "started 5_Delivery Scene");
  EXPECT_NEAR(analytics.events[0].at, entry, 1.5 * kFrame);
  EXPECT_EQ(analytics.events[1].text, "completed 5_Delivery Scene");
  // Sent in the frame the scene is left.
  EXPECT_NEAR(analytics.events[1].at, entry + left, 0.5 * kFrame);
}

}  // namespace
