/*
 * Gives a test a running engine, a Host to start coroutines on, and helpers that step frames and
 * search the log. The constructor installs the log sink, resets the statics left by an earlier
 * test, and only then loads the scene, so scene code starts from the cleared state.
 */
#pragma once
// A one-scene engine for the toolkit's tests, with the log captured and the toolkit's run-wide
// state cleared, so every test starts like a fresh launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_action.h"
#include "toolkit/sound_manager.h"
#include "toolkit/user_property_set.h"

constexpr float kFrame = 1 / 60.f;

// Owns the sequences a test starts.
class Host : public eng::Component {};

struct ToolkitTest : ::testing::Test {
  ToolkitTest() {
    previousSink = eng::log::setSink([this](eng::log::Level level, std::string_view line) {
      lines.emplace_back(level, std::string(line));
    });
    eng::random::seed(1234);
    Larkspur::PreAction::HelperUnique.clear();
    Larkspur::PreAction::HelperNonRepeating.clear();
    Larkspur::UserPropertySet::AticeOnce = false;
    Larkspur::SoundManager::instance.reset();
    Larkspur::BackGroundMusic::instance.reset();
    GameManager::Pause = false;
    GameManager::instacne.reset();
    engine.registerScene("Test", [] { eng::GameObject::Create("Host")->AddComponent<Host>(); });
    engine.LoadSceneNow(0);
    engine.step(kFrame);
  }
  // The sink's lambda holds this fixture's address, so it has to be replaced before the members it
  // writes to are destroyed.
  ~ToolkitTest() override { eng::log::setSink(previousSink); }

  Host& host() { return *engine.FindObjectOfType<Host>(); }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s gives about 6.5, cut to 6. Plain truncation
    // could lose a frame when the quotient falls just under a whole number.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) engine.step(kFrame);
  }
  // Steps until `done` holds; the real seconds it took, or -1 after `limit`.
  template <class Done>
  double secondsUntil(Done done, double limit = 10) {
    const double start = engine.time().realtimeSinceStartup;
    while (engine.time().realtimeSinceStartup - start < limit) {
      // Stepping comes before asking, so a condition that already holds still costs one frame. The
      // limit runs on real time, so a timeScale of 0 does not stall the loop.
      engine.step(kFrame);
      if (done()) return engine.time().realtimeSinceStartup - start;
    }
    return -1;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (auto& [level, line] : lines)
      if (level == eng::log::Level::Error) found.push_back(line);
    return found;
  }
  bool logged(std::string_view line) const {
    return std::any_of(lines.begin(), lines.end(), [&](auto& entry) { return entry.second == line; });
  }

  eng::log::Sink previousSink;
  std::vector<std::pair<eng::log::Level, std::string>> lines;
  eng::Engine engine;
};
