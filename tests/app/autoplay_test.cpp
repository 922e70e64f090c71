#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "engine/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"

namespace {

// A main menu with no customer to serve: the player looks for the order button, cannot find
// it, and after two minutes says where it is stuck.
TEST(AutoPlayer, AStuckOrderSaysWhatItWaitedForAfterTwoMinutes) {
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  eng::Engine engine;
  engine.registerScene("2_Main Menu", [] { eng::GameObject::Create("Empty"); });
  engine.LoadSceneNow(0);
  AutoPlayer player(1, 7);
  AutoPlayer::Status status = AutoPlayer::Status::Running;
  int frames = 0;
  for (; frames < 60 * 130 && status == AutoPlayer::Status::Running; ++frames) {
    status = player.tick(engine);
    engine.step(1 / 60.f);
  }
  EXPECT_EQ(status, AutoPlayer::Status::Failed);
  EXPECT_NEAR(frames / 60.0, AutoPlayer::kStuckSeconds, 1);
  EXPECT_NE(player.error().find("stuck in scene '2_Main Menu'"), std::string::npos) << player.error();
  EXPECT_NE(player.error().find("Open_Oder"), std::string::npos) << player.error();
  PlayerPrefs::Use(nullptr);
}

}  // namespace
