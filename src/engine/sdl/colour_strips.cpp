/*
 * Draws a translucent rectangle by stacking copies of an opaque strip in its colour, with the
 * alpha set on the texture just before copying. fill() asks strip() for a texture at least as wide
 * as the rectangle; strip() reuses, widens or creates it and drops the least recently used colour
 * when there are too many.
 */
#include "engine/sdl/colour_strips.h"

#include <algorithm>

namespace eng::sdl {

SDL_Texture* ColourStrips::strip(SDL_Renderer* renderer, SDL_Color colour, int width) {
  // Alpha stays out of the key, so one strip serves a colour at every opacity, as in a fading
  // veil.
  const Uint32 key = Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
  Strip& strip = strips_[key];
  strip.used = ++uses_;
  if (strip.texture && strip.width >= width) return strip.texture.get();
  // No alpha channel: the blend then takes the copy's alpha alone, SDL's fast path.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, kRows, 32, SDL_PIXELFORMAT_XBGR8888));
  if (!surface) return nullptr;
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
  strip.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
  strip.width = width;
  if (!strip.texture) return nullptr;
  SDL_SetTextureBlendMode(strip.texture.get(), SDL_BLENDMODE_BLEND);
  if (strips_.size() > kMaxColours) {
    auto oldest = std::min_element(strips_.begin(), strips_.end(), [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    // The strip about to be returned must survive the clean-up.
    if (oldest->first != key) strips_.erase(oldest);
  }
  return strips_[key].texture.get();
}

bool ColourStrips::fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color colour) {
  // An empty rectangle counts as drawn, so the caller does not try another way.
  if (rect.w <= 0 || rect.h <= 0) return true;
  SDL_Texture* texture = strip(renderer, colour, rect.w);
  if (!texture) return false;
  SDL_SetTextureAlphaMod(texture, colour.a);
  for (int y = rect.y; y < rect.y + rect.h; y += kRows) {
    // A height of 150 is covered by parts of 64, 64 and 22 rows.
    const SDL_Rect part{rect.x, y, rect.w, std::min(kRows, rect.y + rect.h - y)};
    const SDL_Rect from{0, 0, part.w, part.h};
    SDL_RenderCopy(renderer, texture, &from, &part);
  }
  return true;
}

}  // namespace eng::sdl
