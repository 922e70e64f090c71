#pragma once
// Numbers for rasters (art and text), so a drawn frame can be compared with the last one
// even when a texture was freed and another was made at the same address.
#include <cstdint>

namespace eng::sdl {

inline std::uint64_t nextPictureId() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace eng::sdl
