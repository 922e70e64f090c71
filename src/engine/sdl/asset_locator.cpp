/*
 * Turns the asset root and a name or folder into paths, asking the file system only whether things
 * exist. Art lookups go through a cache that const calls fill, while fonts, sounds and ready
 * rasters are looked for afresh on every call. The queries use error codes, so a missing folder or
 * file leads to the next fallback or an empty result instead of an exception.
 */
#include "engine/sdl/asset_locator.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "engine/log.h"

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

// Files in `dir` with `extension`, sorted, so every run picks the same ones.
std::vector<fs::path> filesWithExtension(const fs::path& dir, std::string_view extension) {
  std::vector<fs::path> found;
  std::error_code error;
  // A folder that cannot be opened sets the error at once, so the loop never runs and the list
  // comes back empty.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == extension) found.push_back(it->path());
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

AssetLocator::AssetLocator(fs::path root) : root_(std::move(root)) {}

// Both art() and hasArt() end here. The returned reference stays good as more names are added,
// because a map never moves its entries.
const AssetLocator::ArtFile& AssetLocator::artFile(std::string_view name) const {
  if (auto it = art_.find(name); it != art_.end()) return it->second;
  const fs::path base = root_ / "art" / std::string(name);
  fs::path svg = base;
  svg += ".svg";
  fs::path png = base;
  png += ".png";
  std::error_code error;
  ArtFile file{svg, fs::exists(svg, error)};
  if (!file.exists && fs::exists(png, error)) file = {png, true};
  // A name with no file is kept too, so art added while the game runs is not noticed after the
  // first miss.
  return art_.emplace(std::string(name), std::move(file)).first->second;
}

fs::path AssetLocator::readyArt() const {
  std::error_code error;
  // A ready/ folder under the root wins over the build's own folder.
  if (fs::is_directory(root_ / "ready", error)) return root_ / "ready";
#if defined(FOODSTALL_READY_ART) && defined(FOODSTALL_SOURCE_ASSETS)
  // The build makes them for the source tree's assets; another asset folder ships its own.
  if (fs::equivalent(root_, FOODSTALL_SOURCE_ASSETS, error)) return FOODSTALL_READY_ART;
#endif
  return {};
}

fs::path AssetLocator::font() const {
  const auto bundled = filesWithExtension(root_ / "font", ".ttf");
  if (!bundled.empty()) return bundled.front();
  static constexpr std::array<const char*, 4> kSystemFonts{
      "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/system/fonts/Roboto-Regular.ttf",
  };
  std::error_code error;
  for (const char* candidate : kSystemFonts) {
    if (fs::exists(candidate, error)) {
      log::warning("font: no .ttf in " + (root_ / "font").string() + "; using " + candidate);
      return candidate;
    }
  }
  log::error("font: no .ttf in " + (root_ / "font").string() + " and no system font; labels are not drawn");
  return {};
}

std::vector<SoundFile> AssetLocator::sounds() const {
  std::vector<SoundFile> sounds;
  // The voice's clips (voice/) are sounds like the others, named after their files too.
  for (const char* folder : {"sounds", "voice"})
    for (const char* extension : {".wav", ".ogg"})
      for (auto& path : filesWithExtension(root_ / folder, extension)) sounds.push_back({path.stem().string(), path});
  return sounds;
}

}  // namespace eng::sdl
