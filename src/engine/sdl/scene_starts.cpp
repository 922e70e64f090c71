#include "engine/sdl/scene_starts.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/log.h"

namespace eng::sdl {
namespace {

// Art names are the game's own; a line naming anything else is not one this game wrote.
bool plainName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

constexpr int kLargest = 1 << 16;  // no screen or raster is larger

}  // namespace

void SceneStarts::keepIn(std::filesystem::path file) {
  file_ = std::move(file);
  std::ifstream in(file_);
  int skipped = 0;
  // One raster a line: scene position, screen width and height, art name, raster width and height.
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    int scene = 0, width = 0, height = 0, rasterWidth = 0, rasterHeight = 0;
    std::string name;
    std::string rest;
    if (!(fields >> scene >> width >> height >> name >> rasterWidth >> rasterHeight) || (fields >> rest) || scene < 0 ||
        scene > kLargest || width <= 0 || width > kLargest || height <= 0 || height > kLargest || rasterWidth < 0 ||
        rasterWidth > kLargest || rasterHeight < 0 || rasterHeight > kLargest || !plainName(name)) {
      ++skipped;
      continue;
    }
    starts_[{scene, width, height}].emplace_back(name, rasterWidth, rasterHeight);
  }
  if (skipped > 0)
    log::warning("art: " + file_.string() + ": " + std::to_string(skipped) + " unreadable lines skipped");
}

const SceneStarts::Art* SceneStarts::find(int scene, int width, int height) const {
  const auto it = starts_.find({scene, width, height});
  return it == starts_.end() ? nullptr : &it->second;
}

void SceneStarts::remember(int scene, int width, int height, Art art) {
  Art& known = starts_[{scene, width, height}];
  if (known == art) return;
  known = std::move(art);
  if (!file_.empty() && writable_) write();
}

void SceneStarts::write() {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path partial = file_;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    for (const auto& [start, art] : starts_)
      for (const auto& [name, rasterWidth, rasterHeight] : art)
        out << std::get<0>(start) << ' ' << std::get<1>(start) << ' ' << std::get<2>(start) << ' ' << name << ' '
            << rasterWidth << ' ' << rasterHeight << '\n';
    if (out.good()) {
      out.close();
      // Like every file of the data folder, for the player's account alone.
      std::filesystem::permissions(partial, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
      std::filesystem::rename(partial, file_, ec);
      if (!ec) return;
    }
  }
  std::filesystem::remove(partial, ec);
  writable_ = false;
  log::warning("art: cannot write " + file_.string() + "; what scenes draw first is not kept for the next start");
}

}  // namespace eng::sdl
