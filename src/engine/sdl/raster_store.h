#pragma once
// Finished rasters of the game's SVG art, kept in a folder between runs: rasterising a
// full-screen background costs about ten times as much as reading it back, and the first
// frame of every start would pay for it. A kept raster is exactly the one rasterised (QOI is
// lossless), named after the art, its size and a fingerprint of the SVG text and the
// rasteriser's version, so a changed picture or library never reads a stale one.
//
// Only rasters of kWorthKeeping pixels or more are kept (smaller ones rasterise about as fast
// as a file opens); the folder stays under its budget by dropping the least recently used.
// Each file is sealed with a checksum of its bytes, and is read only up to the length such a
// raster can have, for the size its name says. The folder is a cache: a damaged file (cut
// short, overwritten, a header that asks for another size) is named in one line, dropped and
// rasterised again; a folder that cannot be written is said once and the game goes on without it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/span_art.h"

namespace eng::sdl {

class RasterStore {
 public:
  static constexpr int kWorthKeeping = 256 * 256;
  static constexpr std::uintmax_t kBudgetBytes = 32u << 20;

  // An empty folder keeps nothing; rasters under `worthKeeping` pixels are not kept.
  explicit RasterStore(std::filesystem::path folder = {}, std::uintmax_t budgetBytes = kBudgetBytes,
                       long worthKeeping = kWorthKeeping);

  // Whether a raster of width × height pixels is worth looking for and keeping.
  bool keeps(int width, int height) const;
  // The kept raster of `name`, whose SVG text is `source`, at width × height (or `halved`, at
  // half that); null when none.
  SurfacePtr find(std::string_view name, std::string_view source, int width, int height, bool halved = false);
  // The same, kept as runs for drawing straight, never as a whole buffer of pixels.
  std::unique_ptr<SpanArt> findRuns(std::string_view name, std::string_view source, int width, int height);
  // Keeps `raster` of `name` (SVG text `source`).
  void keep(std::string_view name, std::string_view source, SDL_Surface* raster);

 private:
  // The kept raster of `name` as `decode(qoi, why)` makes it; a damaged one is said and dropped.
  template <class Decoded, class Decode>
  Decoded read(std::string_view name, std::string_view source, int width, int height, Decode decode);
  std::filesystem::path fileFor(std::string_view name, std::string_view source, int width, int height) const;
  void trimToBudget();
  void stopKeeping(const std::string& reason);

  std::filesystem::path folder_;
  std::uintmax_t budgetBytes_;
  long worthKeeping_;
  bool writable_ = true;
};

}  // namespace eng::sdl
