#pragma once
// Haptic feedback: three impact presets forwarded to the device's service.
#include <functional>
#include <string_view>

namespace eng {

enum class HapticPreset { Light, Medium, Heavy };

std::string_view hapticName(HapticPreset preset);  // "light", "medium", "heavy"

class Haptics {
 public:
  using Service = std::function<void(HapticPreset)>;
  // Installs the device's service and returns the previous one; an empty service restores
  // the default, which writes "haptic: light" (and so on) to the log.
  static Service install(Service service);
  static void play(HapticPreset preset);
};

}  // namespace eng
