#include "shell/start_up_screen.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "shell/game_manager.h"

void StartUpSCreen::Start() {
  // The scene flow may start anew within one launch, left with a popup's stopped time.
  eng::Engine::current().time().timeScale = 1;
  GameManager::Pause = false;
  auto& device = Device::current();
  if (NeverSleep) device.setNeverSleep(true);
  device.setMultiTouch(MultiTouch);
  eng::Engine::current().input().multiTouchEnabled = MultiTouch;
  device.setTargetFrameRate(TargetFps);
  if (!PlayerPrefs::HasKey(pref_keys::firstentry)) PlayerPrefs::SetInt(pref_keys::firstentry, 1);
}
