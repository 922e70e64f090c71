#include "engine/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/log.h"

namespace eng::sdl {
namespace {

// About ten seconds at 60 frames a second: scene art survives a popup, a passing size does not.
constexpr long kIdleFrames = 600;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const AssetLocator& assets)
    : renderer_(renderer), assets_(assets), cache_(kIdleFrames) {}

int TextureCache::quantise(float pixels) {
  if (!std::isfinite(pixels) || pixels <= 1) return 16;
  const int size = std::min(static_cast<int>(std::ceil(pixels)), kMaxSide);
  const int step = std::max(16, static_cast<int>(std::bit_floor(static_cast<unsigned>(size))) / 16);
  return std::min((size + step - 1) / step * step, kMaxSide);
}

Picture TextureCache::get(std::string_view name, float width, float height) {
  const int w = quantise(width), h = quantise(height);
  const std::string key(name);
  const bool bitmap = bitmaps_.contains(name);
  Key cacheKey{key, bitmap ? 0 : w, bitmap ? 0 : h};
  if (auto* entry = cache_.find(cacheKey)) return entry->picture;
  if (failed_.contains(name)) return store(std::move(cacheKey), makePlaceholder(w, h), true);

  bool isSvg = true;
  SurfacePtr surface = load(key, w, h, isSvg);
  if (!surface) return store(std::move(cacheKey), makePlaceholder(w, h), true);
  if (!isSvg) {
    bitmaps_.insert(key);
    cacheKey = Key{key, 0, 0};
  }
  return store(std::move(cacheKey), std::move(surface), false);
}

float TextureCache::aspect(std::string_view name) {
  const Picture picture = get(name, 64, 64);  // an SVG fits its own shape inside the box
  return picture.height > 0 ? static_cast<float>(picture.width) / static_cast<float>(picture.height) : 1.0f;
}

SurfacePtr TextureCache::load(const std::string& name, int width, int height, bool& isSvg) {
  const auto path = assets_.art(name);
  isSvg = path.extension() != ".png";
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!file) {
    reportOnce(name, "cannot open " + path.string());
    return nullptr;
  }
  // The SVG reader leaks what it parsed from a file that is not SVG at all; check first.
  if (isSvg && !IMG_isSVG(file)) {
    SDL_RWclose(file);
    reportOnce(name, "cannot read " + path.string() + " (not an SVG file)");
    return nullptr;
  }
  SurfacePtr surface(isSvg ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_Load_RW(file, 0));
  SDL_RWclose(file);
  if (!surface) reportOnce(name, "cannot read " + path.string() + " (" + IMG_GetError() + ")");
  return surface;
}

Picture TextureCache::store(Key key, SurfacePtr surface, bool placeholder) {
  Entry entry;
  if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.picture = {entry.texture.get(), surface->w, surface->h, placeholder};
  } else {
    reportOnce(std::get<0>(key), std::string("cannot make a texture: ") + SDL_GetError());
  }
  return cache_.insert(std::move(key), std::move(entry)).picture;
}

void TextureCache::reportOnce(const std::string& name, const std::string& reason) {
  if (failed_.insert(name).second) log::error("art: " + reason + "; drawing a placeholder for '" + name + "'");
}

SurfacePtr makePlaceholder(int width, int height) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
  const Uint32 white = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
  const Uint32 border = SDL_MapRGBA(surface->format, 40, 0, 40, 255);
  const int cell = std::max(4, std::min(surface->w, surface->h) / 4);
  const int edge = std::max(1, std::min(surface->w, surface->h) / 32);
  SDL_FillRect(surface.get(), nullptr, border);
  for (int y = edge; y < surface->h - edge; y += cell)
    for (int x = edge; x < surface->w - edge; x += cell) {
      SDL_Rect square{x, y, std::min(cell, surface->w - edge - x), std::min(cell, surface->h - edge - y)};
      SDL_FillRect(surface.get(), &square, ((x - edge) / cell + (y - edge) / cell) % 2 ? white : magenta);
    }
  return surface;
}

}  // namespace eng::sdl
