#pragma once
// Haptic feedback by type number: 1 light, 2 medium, 3 heavy impact; anything else nothing.

namespace Larkspur {

class PreVibration {
 public:
  // Plays only while the vibration setting is "on", unless `active` forces it.
  static void VibrationType(int i, bool active);
};

}  // namespace Larkspur
