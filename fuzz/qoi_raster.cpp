// Kept rasters (rasters/*.qoi): any bytes, read as a raster of the size its name says, decode to
// exactly that many pixels or are refused with a reason, never anything larger; read as runs
// instead, they are refused alike or give back the very same pixels; and any pixels written by
// the game read back as the very same pixels, whole and as runs.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/sdl/art_runs.h"
#include "engine/sdl/qoi_reader.h"
#include "engine/sdl/qoi_writer.h"
#include "fuzz_support.h"

namespace {

using eng::sdl::SurfacePtr;

std::vector<std::uint8_t> pixelsOf(const SDL_Surface& surface) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(surface.w) * 4);
  }
  return pixels;
}

// The pixels the runs give back, row after row, as pixelsOf() lays them out.
std::vector<std::uint8_t> pixelsOf(const eng::sdl::ArtRuns& runs) {
  std::vector<std::uint32_t> row(static_cast<std::size_t>(runs.width));
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < runs.height; ++y) {
    runs.rowInto(y, row.data());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.data());
    pixels.insert(pixels.end(), bytes, bytes + row.size() * 4);
  }
  return pixels;
}

// The same bytes read as runs agree with the whole picture (null when it was refused).
void requireRunsAgree(std::span<const std::uint8_t> file, int width, int height, const SDL_Surface* whole) {
  std::string why;
  const auto runs = eng::sdl::decodeQoiRuns(file, width, height, why);
  fuzz::require(runs.has_value() == (whole != nullptr), "read as runs, a file is " +
                                                            std::string(runs ? "taken" : "refused (" + why + ")") +
                                                            " that read whole is not");
  if (!runs) {
    fuzz::require(!why.empty(), "a file refused as runs without a reason");
    return;
  }
  fuzz::require(runs->width == width && runs->height == height, "runs of another size");
  fuzz::require(pixelsOf(*runs) == pixelsOf(*whole), "read as runs, a file gives other pixels");
}

void requireSize(const SDL_Surface& surface, int width, int height) {
  fuzz::require(surface.w == width && surface.h == height && surface.format->format == SDL_PIXELFORMAT_RGBA32,
                "decoded " + std::to_string(surface.w) + "x" + std::to_string(surface.h) + " for a raster of " +
                    std::to_string(width) + "x" + std::to_string(height));
}

}  // namespace

// The first two bytes give the raster's size (1 to 64 on each side); the third says whether the
// rest is a file to read or pixels to write and read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int width = data[0] % 64 + 1, height = data[1] % 64 + 1;
  const std::span<const std::uint8_t> rest(data + 3, size - 3);
  std::string why;
  if (data[2] % 2 == 0) {
    const SurfacePtr raster = eng::sdl::decodeQoi(rest, width, height, why);
    requireRunsAgree(rest, width, height, raster.get());
    if (!raster) {
      fuzz::require(!why.empty(), "a file refused without a reason");
      return 0;
    }
    requireSize(*raster, width, height);
    fuzz::require(rest.size() <= eng::sdl::maxQoiBytes(width, height), "a file longer than such a raster can be was read");
    return 0;
  }
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  fuzz::require(picture != nullptr, "no surface for the pixels");
  // The pixels repeat the bytes, so runs and repeated colours come up as they do in art.
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
    for (int x = 0; x < width * 4; ++x)
      row[x] = rest.empty() ? 0 : rest[(static_cast<std::size_t>(y) * width * 4 + x) % rest.size()];
  }
  const std::vector<std::uint8_t> file = eng::sdl::encodeQoi(picture.get());
  fuzz::require(!file.empty() && file.size() <= eng::sdl::maxQoiBytes(width, height), "the written file has a wrong length");
  const SurfacePtr back = eng::sdl::decodeQoi(file, width, height, why);
  fuzz::require(back != nullptr, "a written raster is refused: " + why);
  requireSize(*back, width, height);
  fuzz::require(pixelsOf(*back) == pixelsOf(*picture), "a written raster reads back with other pixels");
  requireRunsAgree(file, width, height, back.get());
  return 0;
}
