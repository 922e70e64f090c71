#pragma once
// The game's art as textures. SVGs are rasterised at the size they are drawn (quantised, so a
// size that changes a little reuses the same picture); PNGs load once at their own size.
// A missing or broken file logs one line naming it and draws as a checker placeholder.
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/sdl/asset_locator.h"
#include "engine/sdl/frame_cache.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

struct Picture {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until its next endFrame()
  int width = 0, height = 0;       // raster size in pixels
  bool placeholder = false;
};

class TextureCache {
 public:
  // Largest raster side; bigger draws are scaled up from it.
  static constexpr int kMaxSide = 4096;

  TextureCache(SDL_Renderer* renderer, const AssetLocator& assets);

  // `name` for drawing at about width × height pixels.
  Picture get(std::string_view name, float width, float height);
  // The art's own aspect (width / height), 1 when unknown.
  float aspect(std::string_view name);
  // Forgets pictures unused for a few seconds of frames.
  void endFrame() { cache_.endFrame(); }

  // Rounds a drawn size up to the raster size: steps of 16 px, and of 1/16 of the power of two
  // below the size once that is coarser, so large scale tweens rasterise rarely.
  static int quantise(float pixels);

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Entry {
    TexturePtr texture;
    Picture picture;
  };

  SurfacePtr load(const std::string& name, int width, int height, bool& isSvg);
  Picture store(Key key, SurfacePtr surface, bool placeholder);
  void reportOnce(const std::string& name, const std::string& reason);

  SDL_Renderer* renderer_;
  const AssetLocator& assets_;
  FrameCache<Key, Entry> cache_;
  std::set<std::string, std::less<>> failed_;
  std::set<std::string, std::less<>> bitmaps_;  // names that resolved to a PNG (one raster each)
};

// A magenta and white checker with a dark border, so a missing picture is plain to see.
SurfacePtr makePlaceholder(int width, int height);

}  // namespace eng::sdl
