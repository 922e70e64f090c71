#pragma once
// Draws the items of a draw list, skipping what later opaque items hide: an item wholly
// under an opaque one is not drawn, and a straight copy is drawn only where nothing opaque
// lies over it. When the renderer draws into a surface the painter can write (SDL's software
// renderer on a surface of a pixel order the painter knows), one-to-one copies of art kept as
// runs and plain rectangles are drawn straight onto its pixels; everything else goes through SDL.
#include <cstddef>

#include "engine/sdl/colour_strips.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/pixel_order.h"

namespace eng::sdl {

struct DrawTarget {
  SDL_Renderer* renderer = nullptr;
  ColourStrips* strips = nullptr;  // translucent plain rectangles through SDL
  SDL_Surface* pixels = nullptr;   // the renderer's current target, when it can be written straight
  PixelOrder order = PixelOrder::Rgba;  // of `pixels`, and of the art kept as runs
};

// Draws items [first, last) on the target, each inside its clip rectangle and, when given,
// inside `region` (items wholly outside it are skipped); SDL's clipping is off again at the
// end and everything drawn is on the target.
void drawItems(const DrawTarget& target, const DrawList& list, std::size_t first, std::size_t last,
               const SDL_Rect* region = nullptr);
// Fills `area` with the list's background colour where no item of [first, last) covers it with
// opaque pixels (a shaking camera moves the background off an edge: only that edge is cleared).
void fillBackground(const DrawTarget& target, const DrawList& list, std::size_t first, std::size_t last, const SDL_Rect& area);
// The part of the screen the item covers with opaque pixels, if it is worth looking under.
std::optional<SDL_Rect> opaqueCover(const DrawItem& item);

}  // namespace eng::sdl
