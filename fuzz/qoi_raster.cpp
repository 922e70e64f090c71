// Kept rasters (rasters/*.qoi): any bytes, read as a raster of the size its name says, decode to
// exactly that many pixels or are refused with a reason, never anything larger; and any pixels
// written by the game read back as the very same pixels.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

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
  return 0;
}
