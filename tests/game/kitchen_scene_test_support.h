#pragma once
// A kitchen scene as the game builds it, opened from a scene list shaped like the game's, with
// the scene events it sends, its error lines and pointer helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "game/quiet_analytics.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_sounds.h"
#include "toolkit/game_manager.h"
#include "ui/ui_controller.h"
#include "game_sound_clips.h"
#include "logged_lines.h"

namespace kitchen_test {

constexpr float kFrame = 1 / 60.f;

// Keeps the scene events a scene sends, as "Number Status".
struct SceneEventLog : QuietAnalytics {
  std::vector<std::string> events;
  void customEvent(std::string name, Params params) override {
    // Joins the two values in the order they were sent, so the values "3" and "completed" become
    // "3 completed". Events with another name or number of parameters are dropped.
    if (name == "Scene" && params.size() == 2) events.push_back(params[0].second + " " + params[1].second);
  }
};

struct KitchenSceneTest : ::testing::Test, GameSoundClips, LoggedLines {
  KitchenSceneTest(const std::string& sceneName, void (*build)()) : GameSoundClips(1, 17) {
    PlayerPrefs::Use(&store);
    previousClient = AnalyticsClient::install(&analytics);
    GameManager::Pause = false;
    UIController::counts = 0;  // the rate-us prompt counts controller starts per process
    engine.registerScene("#0", [] {});
    engine.registerScene("#1", [] {});
    engine.registerScene(sceneName, build);
  }
  ~KitchenSceneTest() override {
    AnalyticsClient::install(previousClient);
    PlayerPrefs::Use(nullptr);
  }

  void open() {
    engine.LoadSceneNow(2);
    engine.step(kFrame);
  }
  void run(float seconds) {
    // Rounds to whole frames: 0.5 s becomes 30 steps.
    for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) engine.step(kFrame);
  }
  // Finds inactive objects too. The result is dereferenced unchecked, so the name must exist in
  // the open scene.
  eng::GameObject& object(const std::string& name) { return *engine.FindIncludingHidden(name); }
  eng::Vec2 screenOf(eng::Vec3 world) { return eng::Camera::main()->WorldToScreenPoint(world); }
  eng::Vec2 screenOf(eng::GameObject& o) { return screenOf(o.position()); }
  void tap(eng::GameObject& o) {
    engine.input().pointerDown(screenOf(o));
    // No frame passes between press and release, so both hit the same point even if the object is
    // moving.
    engine.input().pointerUp(screenOf(o));
    engine.step(kFrame);
  }

  MemoryPreferenceStore store;
  SceneEventLog analytics;
  AnalyticsClient* previousClient = nullptr;
  // Declared last and so destroyed first, while the store and the error list above still exist.
  eng::Engine engine;
};

}  // namespace kitchen_test
