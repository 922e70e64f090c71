/*
 * Keeps rasters as QOI files in one folder and reads them back by name, source text and size. All
 * three are part of the file name, so a lookup needs no index: a changed source simply leads to
 * another name. Writing goes through a temporary file and a rename, and is followed by trimming
 * the folder to its budget. A failed write turns further writing off, while reading goes on.
 */
#include "engine/sdl/raster_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/qoi_writer.h"

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExtension = ".qoi";

// Hashes the SDL_image version and then the SVG text, so a change in either gives another file
// name and the old raster is no longer found.
std::uint64_t fingerprint(std::string_view source) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  const auto mix = [&hash](std::string_view bytes) {
    for (const char c : bytes) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  };
  // Another rasteriser may draw the same text a little differently.
  const SDL_version* image = IMG_Linked_Version();
  const std::string version = std::to_string(image->major) + "." + std::to_string(image->minor) + "." + std::to_string(image->patch);
  mix(version);
  mix(source);
  return hash;
}

// Art names come from the game's own scenes; anything else is not made into a file name.
bool plainName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

RasterStore::RasterStore(fs::path folder, std::uintmax_t budgetBytes) : folder_(std::move(folder)), budgetBytes_(budgetBytes) {}

bool RasterStore::keeps(int width, int height) const {
  return !folder_.empty() && static_cast<long>(width) * height >= kWorthKeeping;
}

fs::path RasterStore::fileFor(std::string_view name, std::string_view source, int width, int height) const {
  char stamp[17];
  std::snprintf(stamp, sizeof stamp, "%016llx", static_cast<unsigned long long>(fingerprint(source)));
  // The stamp is 16 hex digits, which with the closing zero fill its 17 bytes. Art "fire" at 512
  // by 512 becomes fire-512x512-, the stamp, then .qoi.
  return folder_ / (std::string(name) + "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + stamp + kExtension);
}

SurfacePtr RasterStore::find(std::string_view name, std::string_view source, int width, int height) {
  if (!keeps(width, height) || !plainName(name)) return nullptr;
  const fs::path file = fileFor(name, source, width, height);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return nullptr;
  SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
  SurfacePtr raster(in ? IMG_LoadQOI_RW(in) : nullptr);
  // IMG_LoadQOI_RW leaves the stream open, so it is closed here whether or not the load worked.
  if (in) SDL_RWclose(in);
  // The size is checked as well as the load, because callers count on getting exactly the raster
  // they asked for.
  if (!raster || raster->w != width || raster->h != height) {
    log::warning("art: the kept raster " + file.string() + " cannot be read; rasterising '" + std::string(name) + "' again");
    fs::remove(file, ec);
    return nullptr;
  }
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // recently used: trimmed last
  return raster;
}

// Does nothing for rasters that are too small, for names that are not plain, or after an earlier
// write has failed. An existing file of the same name is replaced by the rename.
void RasterStore::keep(std::string_view name, std::string_view source, SDL_Surface* raster) {
  if (!writable_ || !raster || !keeps(raster->w, raster->h) || !plainName(name)) return;
  const std::vector<std::uint8_t> bytes = encodeQoi(raster);
  if (bytes.empty()) return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path file = fileFor(name, source, raster->w, raster->h);
  fs::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
      out.close();
      fs::remove(partial, ec);
      stopKeeping("cannot write " + partial.string());
      return;
    }
  }
  // Like every file of the data folder, for the player's account alone.
  fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, ec);
  // A run stopped halfway leaves a .partial file, never a short raster under the real name.
  fs::rename(partial, file, ec);
  if (ec) {
    fs::remove(partial, ec);
    stopKeeping("cannot write " + file.string());
    return;
  }
  trimToBudget();
}

// Adds up the regular files in the folder and, when they exceed the budget, deletes from the
// oldest write time on until the rest fits. find renews that time on each hit, so the order is by
// last use and not by creation.
void RasterStore::trimToBudget() {
  struct Kept {
    fs::path path;
    std::uintmax_t bytes;
    fs::file_time_type used;
  };
  std::vector<Kept> kept;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc)) continue;
    const std::uintmax_t bytes = entry.file_size(fileEc);
    // A file whose size cannot be read is left out of both the list and the total.
    if (fileEc) continue;
    kept.push_back({entry.path(), bytes, entry.last_write_time(fileEc)});
    total += bytes;
  }
  if (total <= budgetBytes_) return;
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& old : kept) {
    if (total <= budgetBytes_) break;
    // Only a file that really went is subtracted; otherwise the loop would stop while the folder
    // was still over budget.
    if (fs::remove(old.path, ec)) total -= old.bytes;
  }
}

// Nothing in this class sets writable_ back, so keep returns at once from now on and the warning
// is logged once per store.
void RasterStore::stopKeeping(const std::string& reason) {
  writable_ = false;
  log::warning("art: " + reason + "; rasters are not kept for the next start");
}

}  // namespace eng::sdl
