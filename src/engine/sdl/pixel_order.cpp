/*
 * Recognises surfaces whose pixels can be written byte by byte, by finding where each channel mask
 * lies in memory, and converts between the two supported orders, SDL formats and colours.
 */
#include "engine/sdl/pixel_order.h"

#include <cstring>
#include <utility>

namespace eng::sdl {
namespace {

// Which of a pixel's bytes in memory a channel mask selects whole; -1 when none does.
int byteOf(Uint32 mask) {
  Uint8 bytes[4];
  // Copying the mask gives its bytes in memory order, so the answer holds on either byte order. A
  // mask covering part of a byte, or two bytes, gives -1.
  std::memcpy(bytes, &mask, sizeof bytes);
  int at = -1;
  for (int i = 0; i < 4; ++i) {
    if (bytes[i] == 0) continue;
    if (bytes[i] != 0xff || at >= 0) return -1;
    at = i;
  }
  return at;
}

}  // namespace

std::optional<PixelOrder> pixelOrderOf(const SDL_Surface* surface) {
  if (!surface || !surface->format || !surface->pixels || SDL_MUSTLOCK(surface)) return std::nullopt;
  const SDL_PixelFormat& format = *surface->format;
  // An alpha mask of 0 is accepted: the fourth byte is then unused.
  if (format.BytesPerPixel != 4 || format.palette || (format.Amask != 0 && byteOf(format.Amask) != 3)) return std::nullopt;
  const int red = byteOf(format.Rmask), green = byteOf(format.Gmask), blue = byteOf(format.Bmask);
  if (green != 1) return std::nullopt;
  if (red == 0 && blue == 2) return PixelOrder::Rgba;
  if (red == 2 && blue == 0) return PixelOrder::Bgra;
  return std::nullopt;
}

Uint32 formatOf(PixelOrder order) { return order == PixelOrder::Rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_BGRA32; }

SDL_Color inOrder(SDL_Color colour, PixelOrder order) {
  if (order == PixelOrder::Bgra) std::swap(colour.r, colour.b);
  return colour;
}

}  // namespace eng::sdl
