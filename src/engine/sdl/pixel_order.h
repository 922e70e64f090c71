#pragma once
// The order of the four bytes of a pixel the painter writes straight: red, green, blue, alpha
// (SDL's RGBA32, the headless frame) or blue, green, red, alpha (what an X11 window's picture
// holds as XRGB8888). Art kept for drawing straight is held in the frame's order, so an opaque
// run stays a plain copy; a frame without alpha ignores the fourth byte.
#include <SDL.h>

#include <optional>

namespace eng::sdl {

enum class PixelOrder { Rgba, Bgra };

// The order of a surface's pixels when the painter may write them (32 bits, red, green and
// blue in the first three bytes one way round or the other, alpha, if any, in the fourth, no
// lock needed); none for any other surface, which SDL then draws on alone.
std::optional<PixelOrder> pixelOrderOf(const SDL_Surface* surface);
// The SDL format of pixels in `order`.
Uint32 formatOf(PixelOrder order);
// `colour` with red and blue where `order` puts them, for the painter's byte-wise loops.
SDL_Color inOrder(SDL_Color colour, PixelOrder order);

}  // namespace eng::sdl
