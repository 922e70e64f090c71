#pragma once
// Translucent plain-colour rectangles (the dark veil behind a popup) drawn as copies of a
// strip of that colour with the rectangle's alpha: SDL's software renderer blends a strip
// without an alpha channel several times faster than it fills a blended rectangle or a
// triangle. A strip is one screen wide and a few rows high, made once per colour.
#include <cstddef>
#include <map>

#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

class ColourStrips {
 public:
  static constexpr int kRows = 64;
  // Colours kept; a frame holds few veils, so the oldest strip goes beyond this.
  static constexpr std::size_t kMaxColours = 8;

  // Fills `rect` (whole pixels, inside the current clip rectangle) with `colour` blended by its
  // alpha; false when no strip can be made (the caller draws it another way).
  bool fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color colour);

 private:
  struct Strip {
    TexturePtr texture;
    int width = 0;
    unsigned long used = 0;
  };
  SDL_Texture* strip(SDL_Renderer* renderer, SDL_Color colour, int width);

  std::map<Uint32, Strip> strips_;  // by 0xRRGGBB
  unsigned long uses_ = 0;
};

}  // namespace eng::sdl
