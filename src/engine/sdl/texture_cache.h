#pragma once
// The game's art as textures. SVGs are rasterised at the exact pixel size they are drawn (art
// drawn in another shape than its own is stretched once), so the renderer copies them one to
// one; PNGs load once at their own size. While a drawn size keeps changing (a scale tween), a
// raster of the same art that is already there stands in, drawn scaled (down, or up to twice
// its size), and the art is rasterised again only once the size holds for two frames.
// Big rasters come from those kept by an earlier start, else from those the build shipped
// ready (shipped_rasters.h), else from the SVG.
// A missing or broken file logs one line naming it and draws as a checker placeholder.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/sdl/asset_locator.h"
#include "engine/sdl/frame_cache.h"
#include "engine/sdl/picture_id.h"
#include "engine/sdl/raster_store.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/shipped_rasters.h"
#include "engine/sdl/span_art.h"
#include "engine/text_file.h"

namespace eng::sdl {

struct Picture {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until its next endFrame(); null with spans
  std::uint64_t id = 0;            // this raster's own number, never given to another
  int width = 0, height = 0;       // raster size in pixels
  bool placeholder = false;
  bool opaque = false;  // every pixel fully covered, so it can be drawn without blending
  const SpanArt* spans = nullptr;  // the raster kept for drawing straight (keepSpans); as long-lived
};

// True when every pixel of the surface is fully opaque.
bool isOpaque(SDL_Surface* surface);

class TextureCache {
 public:
  // Largest raster side; bigger draws are scaled up from it.
  static constexpr int kMaxSide = 4096;
  // A raster: the art's name and its size (0 × 0 for a PNG, which has one size).
  using Key = std::tuple<std::string, int, int>;

  TextureCache(SDL_Renderer* renderer, const AssetLocator& assets);

  // Big rasters are kept in `store` between runs (see raster_store.h); none by default.
  void keepRastersIn(RasterStore store) { store_ = std::move(store); }
  // Keeps each raster's pixels as runs in `order`, for a painter that draws them straight;
  // none: as a texture. Those kept in another order are forgotten (the frame's changed).
  void keepSpans(std::optional<PixelOrder> order) {
    if (order && keepSpans_ && *order != *keepSpans_) cache_.clear();
    keepSpans_ = order;
  }
  // The rasters shipped ready; by default those of the asset folder (AssetLocator::readyArt).
  void useShipped(ShippedRasters shipped) { shipped_ = std::move(shipped); }

  // `name` for drawing at width × height pixels (clamped to 1 .. kMaxSide).
  Picture get(std::string_view name, int width, int height);
  // The art's own aspect (width / height), 1 when unknown.
  float aspect(std::string_view name);
  // Forgets pictures unused for a few seconds of frames, and the longest unused beyond
  // `idleBytes` of them.
  void endFrame(long idleBytes);
  // Forgets at once every picture the last frame did not use (after a scene change), but
  // the rasters in `keep`.
  void forgetUnused(const std::vector<Key>& keep = {});

  // Records the rasters drawn from now on (what a scene's first frames need).
  void startRecording();
  // What was drawn since startRecording(); recording stops.
  std::vector<Key> takeRecorded();
  // Keeps `key` from being forgotten this frame, and rasterises it when it is not there and
  // `pixelBudget` is not spent yet (what it rasterised is taken from the budget).
  void prepare(const Key& key, long& pixelBudget);
  std::size_t size() const { return cache_.size(); }
  // Textures made (rasterised and uploaded) so far.
  std::size_t made() const { return made_; }

 private:
  struct Entry {
    TexturePtr texture;
    std::unique_ptr<SpanArt> spans;
    Picture picture;
  };

  // A raster of the same art at another size: the nearest larger one if any, else the largest
  // that needs at most doubling.
  const Picture* standIn(const std::string& name, int width, int height);
  // An SVG at width × height exactly, or (not `exactSize`) in its own shape within it.
  SurfacePtr load(const std::string& name, int width, int height, bool& isSvg, bool exactSize = true);
  // The bytes of an art file, or its one line when it cannot be read.
  TextFile readArt(const std::string& name, const std::filesystem::path& path);
  // The SVG text of `name`, read once; null (said once) when it cannot be.
  const std::string* svgText(const std::string& name, const std::filesystem::path& path);
  // A kept or shipped raster of width × height as runs, when drawing straight; else null.
  std::unique_ptr<SpanArt> loadRuns(const std::string& name, int width, int height);
  SurfacePtr rasterise(const std::string& name, const std::string& path, const std::string& svg, int width, int height);
  Picture store(Key key, SurfacePtr surface, bool placeholder);
  Picture keep(Key key, std::unique_ptr<SpanArt> spans, bool placeholder);
  void reportOnce(const std::string& name, const std::string& reason);

  SDL_Renderer* renderer_;
  const AssetLocator& assets_;
  RasterStore store_;
  ShippedRasters shipped_;
  std::map<std::string, std::string, std::less<>> svgTexts_;
  FrameCache<Key, Entry> cache_;
  std::set<Key> askedThisFrame_, askedLastFrame_;  // sizes asked for and not rasterised yet
  std::map<std::string, float, std::less<>> aspects_;
  std::set<std::string, std::less<>> failed_;
  std::set<std::string, std::less<>> bitmaps_;  // names that resolved to a PNG (one raster each)
  std::size_t made_ = 0;
  bool recording_ = false;
  std::optional<PixelOrder> keepSpans_;
  std::set<Key> recorded_;
};

// A magenta and white checker with a dark border, so a missing picture is plain to see.
SurfacePtr makePlaceholder(int width, int height);

}  // namespace eng::sdl
