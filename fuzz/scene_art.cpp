// rasters/scene-art.txt, the lists of what each scene drew first: any bytes read as lists of
// rasters the texture cache can make (art names of the game's own form, sides inside the
// cache's bounds) or as nothing, and what was read is written back, with what the game learns
// next, and read again the same.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sdl/scene_starts.h"
#include "fuzz_support.h"

namespace {

using eng::sdl::SceneStarts;
using eng::sdl::TextureCache;

struct Screen {
  std::string scene;
  int width, height;
};

// The screens the bytes name on their "scene" lines, read loosely: the reader decides which hold.
std::vector<Screen> screensNamed(const std::string& text) {
  std::vector<Screen> screens;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string word, scene;
    int width = 0, height = 0;
    if (fields >> word && word == "scene" && fields >> width >> height >> std::ws && std::getline(fields, scene))
      screens.push_back({scene, width, height});
  }
  return screens;
}

bool makeable(const TextureCache::Key& key) {
  const auto& [name, width, height] = key;
  bool plain = !name.empty() && name.size() <= 64;
  for (const char c : name)
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-');
  return plain && width >= 1 && width <= TextureCache::kMaxSide && height >= 1 && height <= TextureCache::kMaxSide;
}

std::optional<SceneStarts::Art> artOf(SceneStarts& starts, const Screen& screen) {
  const SceneStarts::Art* art = starts.find(screen.scene, screen.width, screen.height);
  return art ? std::optional(*art) : std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchDir dir;
  fuzz::collectLog().clear();
  dir.clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto file = dir.path() / "scene-art.txt";
  std::ofstream(file, std::ios::binary) << text;

  const std::vector<Screen> screens = screensNamed(text);
  std::vector<std::optional<SceneStarts::Art>> read;
  {
    SceneStarts starts;
    starts.keepIn(file);
    for (const Screen& screen : screens) {
      read.push_back(artOf(starts, screen));
      if (read.back())
        for (const TextureCache::Key& key : *read.back())
          fuzz::require(makeable(key), "a listed raster the texture cache cannot make: " + std::get<0>(key));
    }
    // What a scene draws next is learned, and the file written again with everything it held.
    starts.remember("fuzz probe", 1080, 1920,
                    {{.name = "panel", .space = eng::sdl::DesignSpace::Ui, .upright = true, .from = {0, 0}, .to = {540, 960}}});
  }
  SceneStarts again;
  again.keepIn(file);
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (screens[i].scene == "fuzz probe") continue;
    fuzz::require(artOf(again, screens[i]) == read[i],
                  "the lists of " + screens[i].scene + " read back otherwise once written");
  }
  fuzz::require(artOf(again, {"fuzz probe", 1080, 1920}).has_value(), "what was learned was not kept");
  return 0;
}
