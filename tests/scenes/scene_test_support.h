#pragma once
// Each scene of the game, built alone in a fresh engine as the scene flow would open it, with
// its error lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/device.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_list.h"
#include "scenes/scene_sounds.h"
#include "ui/ui_controller.h"
#include "game_sound_clips.h"
#include "logged_lines.h"

namespace scene_test {

using eng::GameObject;

inline const std::vector<std::string> kSceneOrder = {"#0",     "#1",           "2_Main Menu",      "3_Wash Scene",
                                                     "4_Cook", "5_Delivery Scene", "6_Eating Scene", "7_Starting Tutorial"};

struct ScenesTest : ::testing::Test, GameSoundClips, LoggedLines {
  ScenesTest() : GameSoundClips(1, 17) {
    PlayerPrefs::Use(&store);
    device.forcedReachability = NetworkReachability::NotReachable;
    previousDevice = Device::install(&device);
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    UIController::counts = 0;  // the rate-us prompt counts controller starts per process
    // What the backend does when it loads the sound files.
    registerGameScenes(engine);
  }
  ~ScenesTest() override {
    Device::install(previousDevice);
    PlayerPrefs::Use(nullptr);
  }

  void build(int position) {
    engine.LoadSceneNow(position);
    engine.step(1 / 60.f);
  }
  // By name, hidden objects included (several props start hidden until the game shows them).
  GameObject* object(std::string_view name) const { return engine.FindIncludingHidden(name); }

  MemoryPreferenceStore store;
  DesktopDevice device;
  Device* previousDevice = nullptr;
  eng::Engine engine;
};

}  // namespace scene_test
