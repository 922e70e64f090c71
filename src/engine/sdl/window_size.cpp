/*
 * Prefers a remembered size that fits, otherwise fills the usable area in whole 9:16 steps.
 */
#include "engine/sdl/window_size.h"

#include <algorithm>

namespace eng::sdl {
namespace {

bool fits(WindowSize size, WindowSize room) {
  return size.width >= kSmallestWindow.width && size.height >= kSmallestWindow.height && size.width <= room.width &&
         size.height <= room.height;
}

}  // namespace

WindowSize largestNineBySixteen(WindowSize usable) {
  // Division rounds down: 1920 by 1040 gives min(213, 65) = 65 steps, so 585 by 1040. At least 10
  // steps are kept, even on a smaller screen.
  const int steps = std::max(kSmallestWindow.width / 9, std::min(usable.width / 9, usable.height / 16));
  return {9 * steps, 16 * steps};
}

WindowSize openingWindowSize(WindowSize usable, std::optional<WindowSize> remembered) {
  if (usable.width <= 0 || usable.height <= 0) return kFallbackWindow;
  if (remembered && fits(*remembered, usable)) return *remembered;
  return largestNineBySixteen(usable);
}

}  // namespace eng::sdl
