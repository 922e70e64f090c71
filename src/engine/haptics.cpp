/*
 * Keeps one process-wide haptic sink that play calls, with a log line as the fallback while none
 * is installed.
 */
#include "engine/haptics.h"

#include <string>

#include "engine/log.h"

namespace eng {

namespace {
// The function-local static is built on first use, so install works even during another file's
// static initialisation.
Haptics::Service& service() {
  static Haptics::Service installed;
  return installed;
}
}  // namespace

std::string_view hapticName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Light: return "light";
    case HapticPreset::Medium: return "medium";
    case HapticPreset::Heavy: return "heavy";
  }
  return "light";
}

Haptics::Service Haptics::install(Service next) {
  auto previous = std::move(service());
  service() = std::move(next);
  return previous;
}

void Haptics::play(HapticPreset preset) {
  if (auto& sink = service())
    sink(preset);
  else
    log::info("haptic: " + std::string(hapticName(preset)));
}

}  // namespace eng
