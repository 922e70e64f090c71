/*
 * Serves art from .qoi files made ahead of time, so a picture can be shown without rasterising its
 * SVG. The constructor walks the folder once and indexes the sizes found under each art name,
 * going by file names alone. Lookups consult that index first and ask the raster store just for a
 * size it lists, passing the SVG text along. When the wanted size is not listed, a nearby one is
 * loaded and scaled, or null tells the caller that nothing fits.
 */
#include "engine/sdl/shipped_rasters.h"

#include <algorithm>
#include <system_error>

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

// NAME-WIDTHxHEIGHT-FINGERPRINT.qoi, as a raster store names its files.
bool parseName(const std::string& file, std::string& name, int& width, int& height) {
  const std::size_t stamp = file.rfind('-');
  if (stamp == std::string::npos || stamp == 0) return false;
  // The name may hold dashes itself, so the parts are cut from the right: "play-button-96x48-1a2b"
  // gives the dimensions "96x48" and the name "play-button".
  const std::size_t size = file.rfind('-', stamp - 1);
  if (size == std::string::npos || size == 0) return false;
  const std::string dims = file.substr(size + 1, stamp - size - 1);
  const std::size_t x = dims.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t used = 0;
    width = std::stoi(dims.substr(0, x), &used);
    // std::stoi stops quietly at the first character that is no digit, so the count it used is
    // compared with the part's length: "96a" is refused. Text without digits, or beyond int's
    // range, throws and is refused below.
    if (used != x) return false;
    height = std::stoi(dims.substr(x + 1), &used);
    if (used != dims.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  name = file.substr(0, size);
  return width > 0 && height > 0;
}

}  // namespace

ShippedRasters::ShippedRasters(const fs::path& folder) : files_(folder, RasterStore::kBudgetBytes, kWorthShipping) {
  if (folder.empty()) return;
  std::error_code ec;
  // The error_code overloads end the loop when the folder is missing or unreadable; the throwing
  // ones would let an exception leave the constructor.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".qoi") continue;
    std::string name;
    int width = 0, height = 0;
    if (parseName(it->path().stem().string(), name, width, height)) sizes_[name].emplace_back(width, height);
  }
}

bool ShippedRasters::has(std::string_view name, int width, int height) const {
  const auto it = sizes_.find(name);
  return it != sizes_.end() && std::find(it->second.begin(), it->second.end(), std::pair<int, int>{width, height}) != it->second.end();
}

std::unique_ptr<SpanArt> ShippedRasters::findRuns(std::string_view name, std::string_view source, int width, int height) {
  if (!has(name, width, height)) return nullptr;
  return files_.findRuns(name, source, width, height);
}

SurfacePtr ShippedRasters::find(std::string_view name, std::string_view source, int width, int height) {
  const auto it = sizes_.find(name);
  if (it == sizes_.end() || !files_.keeps(width, height)) return nullptr;
  // The exact size, else half of one, else the smallest that covers it, else the largest that
  // needs little blowing up.
  const std::pair<int, int>* best = nullptr;
  const auto covers = [&](const std::pair<int, int>& s) { return s.first >= width && s.second >= height; };
  const auto area = [](const std::pair<int, int>& s) { return static_cast<long>(s.first) * s.second; };
  if (has(name, width, height)) return files_.find(name, source, width, height);
  // Half the design size (the desktop window): made straight from the file at that size.
  if (has(name, 2 * width, 2 * height)) return files_.find(name, source, 2 * width, 2 * height, true);
  // For a wanted 100 × 100, 60 × 60 is skipped (1.5 times it is still 90) and 80 × 80 may serve,
  // but 150 × 150 beats it by covering the whole, and beats 300 × 300 by having the smaller area.
  for (const auto& size : it->second) {
    if (!covers(size) && (size.first * kMaxUpscale < width || size.second * kMaxUpscale < height)) continue;
    if (!best || (covers(size) && !covers(*best)) ||
        (covers(size) == covers(*best) && (covers(size) ? area(size) < area(*best) : area(size) > area(*best))))
      best = &size;
  }
  if (!best) return nullptr;
  SurfacePtr raster = files_.find(name, source, best->first, best->second);
  if (!raster || (raster->w == width && raster->h == height)) return raster;
  return scaledRaster(raster.get(), width, height);
}

SurfacePtr scaledRaster(SDL_Surface* raster, int width, int height) {
  if (!raster || width <= 0 || height <= 0) return nullptr;
  // Rasters read and made are RGBA already: a copy of one only to convert it was as big again.
  SurfacePtr converted;
  SDL_Surface* source = raster;
  if (raster->format->format != SDL_PIXELFORMAT_RGBA32) {
    // The stretch needs both surfaces in one 32-bit format. `converted` owns the copy until the
    // function returns; the caller's raster is left as it was.
    converted.reset(SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0));
    source = converted.get();
  }
  SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!source || !scaled || SDL_SoftStretchLinear(source, nullptr, scaled.get(), nullptr) != 0) return nullptr;
  return scaled;
}

}  // namespace eng::sdl
