#pragma once
// Where the game's files live under the asset root: art/NAME.svg (or .png), font/*.ttf and
// sounds/*.wav. Only paths are worked out here; loading and its errors belong to the caches.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::sdl {

struct SoundFile {
  std::string clipName;  // the file name without ".wav", e.g. "sound_00_click"
  std::filesystem::path path;
};

class AssetLocator {
 public:
  explicit AssetLocator(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // The SVG when there is one, else the PNG; the SVG path when neither exists (for the log).
  std::filesystem::path art(std::string_view name) const;
  // The first bundled TTF (by name); else a common system font, with a log line; else empty.
  std::filesystem::path font() const;
  // Every WAV in sounds/, by name.
  std::vector<SoundFile> sounds() const;

 private:
  std::filesystem::path root_;
};

}  // namespace eng::sdl
