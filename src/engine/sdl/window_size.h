#pragma once
// The size the game's window opens at: as large as the screen's usable area allows (the area
// without panels and docks) in the game's 9:16 shape, or the size the player left it at when
// that still fits.
#include <optional>

namespace eng::sdl {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize kSmallestWindow{90, 160};
// When the screen's size is not known.
inline constexpr WindowSize kFallbackWindow{540, 960};

// The largest 9:16 size inside `usable` whose sides are whole multiples of 9 and 16, so the
// picture fills it without bars; never below kSmallestWindow.
WindowSize largestNineBySixteen(WindowSize usable);

// `remembered` when it is at least kSmallestWindow and fits `usable`, else the largest 9:16
// size that fits; an unknown usable area (a side of 0) gives kFallbackWindow.
WindowSize openingWindowSize(WindowSize usable, std::optional<WindowSize> remembered);

}  // namespace eng::sdl
