#pragma once
// Where the game's files live under the asset root: art/NAME.svg (or .png), font/*.ttf,
// sounds/*.wav and voice/*.wav (the browser's build ships them as .ogg), and the rasters the
// build made ready (ready/, or the build's own folder for the source tree's assets). Only paths
// are worked out here, each art name's once; loading and its errors belong to the caches.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng::sdl {

struct SoundFile {
  std::string clipName;  // the file name without ".wav" or ".ogg", e.g. "sound_00_click"
  std::filesystem::path path;
};

class AssetLocator {
 public:
  explicit AssetLocator(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // The SVG when there is one, else the PNG; the SVG path when neither exists (for the log).
  const std::filesystem::path& art(std::string_view name) const { return artFile(name).path; }
  bool hasArt(std::string_view name) const { return artFile(name).exists; }
  // The folder of ready rasters (shipped_rasters.h); empty when there is none.
  std::filesystem::path readyArt() const;
  // The first bundled TTF (by name); else a common system font, with a log line; else empty.
  std::filesystem::path font() const;
  // Every WAV and Ogg file in sounds/ and voice/, by name.
  std::vector<SoundFile> sounds() const;

 private:
  struct ArtFile {
    std::filesystem::path path;
    bool exists = false;
  };
  const ArtFile& artFile(std::string_view name) const;

  std::filesystem::path root_;
  mutable std::map<std::string, ArtFile, std::less<>> art_;  // looked up once per name
};

}  // namespace eng::sdl
