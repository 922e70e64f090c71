#pragma once
// The rasters the build made ready beside the art (tools/ready_art.cpp): each SVG a scene
// draws, rasterised once at the size it has on the 1080 x 1920 design screen and kept
// as in a raster store (raster_store.h). A fresh install's first frames read them instead of
// rasterising; on another screen the nearest is scaled, which costs a small part of a
// rasterising. The folder is listed once; a file only serves the SVG text it was made from.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sdl/raster_store.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

class ShippedRasters {
 public:
  // Upscaling blurs the art: beyond this, a raster is made from the SVG instead.
  static constexpr float kMaxUpscale = 1.5f;
  // The build ships small art ready too: a scene that nobody said was coming draws its first
  // frame from files, where rasterising its twenty-odd icons and props took most of it.
  static constexpr long kWorthShipping = 24 * 24;

  // No folder (or one that is not there) ships nothing.
  explicit ShippedRasters(const std::filesystem::path& folder = {});

  // `name` (SVG text `source`) at width × height pixels from a shipped raster, scaled when it
  // was made at another size; null when none serves.
  SurfacePtr find(std::string_view name, std::string_view source, int width, int height);
  // A raster shipped at exactly width × height, kept as runs; null when none is.
  std::unique_ptr<SpanArt> findRuns(std::string_view name, std::string_view source, int width, int height);
  bool empty() const { return sizes_.empty(); }

 private:
  bool has(std::string_view name, int width, int height) const;

  RasterStore files_;
  std::map<std::string, std::vector<std::pair<int, int>>, std::less<>> sizes_;  // by art name
};

// `raster` smoothly scaled to width × height (RGBA32); null when it cannot be.
SurfacePtr scaledRaster(SDL_Surface* raster, int width, int height);

}  // namespace eng::sdl
