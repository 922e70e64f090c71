/*
 * Applies the configured sleep, touch and frame-rate settings, then records a first entry.
 */
#include "shell/start_up_screen.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

void StartUpSCreen::Start() {
  auto& device = Device::current();
  if (NeverSleep) device.setNeverSleep(true);
  device.setMultiTouch(MultiTouch);
  eng::Engine::current().input().multiTouchEnabled = MultiTouch;
  device.setTargetFrameRate(TargetFps);
  // Written only when absent, so the 0 stored after a tutorial survives later starts.
  if (!PlayerPrefs::HasKey(pref_keys::firstentry)) PlayerPrefs::SetInt(pref_keys::firstentry, 1);
}
