/*
 * Maps a type number to a haptic preset, subject to the player's stored setting.
 */
#include "toolkit/pre_vibration.h"

#include "engine/haptics.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

namespace Larkspur {

void PreVibration::VibrationType(int i, bool active) {
  // The setting is read on each unforced call, so a change applies from the next one.
  if (!active && PlayerPrefs::GetString(pref_keys::VibratVoul) != "on") return;
  switch (i) {
    case 1: eng::Haptics::play(eng::HapticPreset::Light); break;
    case 2: eng::Haptics::play(eng::HapticPreset::Medium); break;
    case 3: eng::Haptics::play(eng::HapticPreset::Heavy); break;
    default: break;
  }
}

}  // namespace Larkspur
