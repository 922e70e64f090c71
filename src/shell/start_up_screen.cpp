#include "shell/start_up_screen.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/game_manager.h"

void StartUpSCreen::Start() {
  // The scene flow may start anew within one launch, left with a popup's stopped time.
  GameManager::ResumeGame();
  auto& device = Device::current();
  if (NeverSleep) device.setNeverSleep(true);
  device.setMultiTouch(MultiTouch);
  eng::Engine::current().input().multiTouchEnabled = MultiTouch;
  device.setTargetFrameRate(TargetFps);
  if (!PlayerPrefs::HasKey(pref_keys::firstentry)) PlayerPrefs::SetInt(pref_keys::firstentry, 1);
  // A finished tutorial with the introduction still due is the trace of an end cut short; the
  // introduction would take the cash on every launch.
  if (PlayerPrefs::GetInt(pref_keys::firstentry) == 1 && PlayerPrefs::HasKey(pref_keys::tutorialsetup) &&
      PlayerPrefs::GetInt(pref_keys::tutorialsetup) == 0) {
    PlayerPrefs::SetInt(pref_keys::firstentry, 0);
    eng::log::info("start: the tutorial is finished but firstentry was still 1; firstentry is now 0");
  }
}
