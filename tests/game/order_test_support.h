#pragma once
// The main menu as the game builds it, with the order, gathering and tutorial content, for the
// tests of the order loop's first steps. Taps go through the pointer, as a child's would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/rect_mask.h"
#include "engine/ui.h"
#include "game/quiet_analytics.h"
#include "kitchen/gathering_items_spawner.h"
#include "kitchen/order_manager.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/gathering_setup.h"
#include "scenes/order_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_sounds.h"
#include "scenes/ui_controller_setup.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/sound_manager.h"
#include "ui/tutorial_handle.h"
#include "ui/ui_controller.h"
#include "game_sound_clips.h"
#include "logged_lines.h"

namespace order_test_support {

constexpr float kFrame = 1 / 60.f;

// Records the progression events as "started X" / "completed X".
class ProgressionLog final : public QuietAnalytics {
 public:
  std::vector<std::string> events;
  void progressionEvent(ProgressionStatus status, std::string, std::string level) override {
    events.push_back(std::string(progressionStatusWord(status)) + " " + level);
  }
};

struct MainMenuTest : ::testing::Test, GameSoundClips, LoggedLines {
  MainMenuTest() : GameSoundClips(0.5f, 30) {
    PlayerPrefs::Use(store.get());
    previousAnalytics = AnalyticsClient::install(&analytics);
    UIController::counts = 0;
    GameManager::Pause = false;
    Larkspur::SoundManager::instance.reset();
    Larkspur::BackGroundMusic::instance.reset();
    MobAdsNetwork::instance.reset();
    engine.registerScene("#0", [] {});
    engine.registerScene("#1", [] {});
    engine.registerScene("2_Main Menu", scenes::buildMainMenuScene);
    engine.registerScene("3_Wash Scene", [] {});
  }
  ~MainMenuTest() override {
    AnalyticsClient::install(previousAnalytics);
    PlayerPrefs::Use(nullptr);
  }

  // Opens the main menu and lets its bars slide in.
  void openMainMenu() {
    engine.LoadSceneNow(2);
    run(0.5f);
  }
  void run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) engine.step(kFrame);
  }
  eng::GameObject* find(const std::string& name) { return engine.Find(name); }
  bool shown(const std::string& name) { return find(name) != nullptr; }
  // Press and release on the middle of the active UI element of that name, then let the
  // popups' animations settle.
  void tap(const std::string& name, float settle = 0.5f) {
    auto* object = find(name);
    ASSERT_NE(object, nullptr) << "no active " << name;
    const eng::Vec2 at = object->GetComponent<eng::RectTransform>()->screenRect().center();
    engine.input().pointerDown(at);
    engine.step(kFrame);
    engine.input().pointerUp(at);
    engine.step(kFrame);
    run(settle);
  }
  // Whether a finger reaches the middle of `name`: inside the window of the list it is in, if
  // that list scrolls; otherwise inside `window`, the list itself.
  bool inSight(const std::string& name, const std::string& window) {
    auto* object = find(name);
    const eng::Vec2 centre = object->GetComponent<eng::RectTransform>()->screenRect().center();
    const auto clip = eng::ClipRectOf(*object);
    return (clip ? *clip : find(window)->GetComponent<eng::RectTransform>()->screenRect()).contains(centre);
  }
  // A finger drawn up `pixels` from the middle of `window`, resting before it lifts, as a child
  // drags a list to its later rows.
  void dragUp(const std::string& window, float pixels) {
    const eng::Vec2 from = find(window)->GetComponent<eng::RectTransform>()->screenRect().center();
    engine.input().pointerDown(from);
    for (int step = 1; step <= 20; ++step) {
      engine.input().pointerMove(from - eng::Vec2{0, pixels * static_cast<float>(step) / 20});
      engine.step(kFrame);
    }
    run(0.2f);
    engine.input().pointerUp(from - eng::Vec2{0, pixels});
    run(0.8f);
  }
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  UIController& ui() { return *UIController::instace; }
  ItemsSpawner& spawner() { return *engine.FindObjectOfType<ItemsSpawner>(); }

  // A table's next case starts from an empty store.
  void freshStore() {
    store = std::make_unique<MemoryPreferenceStore>();
    PlayerPrefs::Use(store.get());
  }

  std::unique_ptr<MemoryPreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
  ProgressionLog analytics;
  AnalyticsClient* previousAnalytics = nullptr;
  eng::Engine engine;
};

}  // namespace order_test_support
