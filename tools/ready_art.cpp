// Makes the game's rasters ready at build time, so a fresh install's first frames read
// them instead of rasterising SVGs (see src/engine/sdl/shipped_rasters.h).
//
// usage: ready_art ASSETS_DIR OUT_DIR
// Every raster the shipped scene lists (ASSETS_DIR/scene-starts.txt) draw on the 1080 x 1920
// design screen but the tiniest is rasterised into OUT_DIR, named and sealed as a
// raster store keeps them; so is the same size of each art drawn in its place
// (ASSETS_DIR/art-alternates.txt). A file already there for the same SVG text is kept as it is, so a
// build after an art change only rasterises what changed; files no longer wanted are removed.
// Exit 0 with one summary line; 2 for a bad command line; 1 when an SVG cannot be rasterised.
#include <SDL.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/asset_locator.h"
#include "engine/sdl/raster_store.h"
#include "engine/sdl/scene_starts.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/texture_cache.h"

namespace {

namespace fs = std::filesystem;
using namespace eng::sdl;

constexpr int kDesignWidth = 1080, kDesignHeight = 1920;
constexpr std::uintmax_t kNoBudget = std::uintmax_t{1} << 40;

// For each art name, the others drawn in its place: every name on a line of `file` but the
// comments. No file: none.
std::map<std::string, std::vector<std::string>> readAlternates(const fs::path& file) {
  std::map<std::string, std::vector<std::string>> alternates;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> group{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    for (const std::string& name : group)
      for (const std::string& other : group)
        if (other != name) alternates[name].push_back(other);
  }
  return alternates;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ready_art ASSETS_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path assetsDir = argv[1], out = argv[2];
  bool failed = false;
  eng::log::setSink([&failed](eng::log::Level level, std::string_view line) {
    if (level == eng::log::Level::Error) failed = true;
    std::fprintf(stderr, "ready_art: %.*s\n", static_cast<int>(line.size()), line.data());
  });
  std::error_code ec;
  fs::create_directories(out, ec);
  const auto started = fs::file_time_type::clock::now();

  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
  RendererPtr renderer(target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr);
  if (!renderer) {
    std::fprintf(stderr, "ready_art: no software renderer: %s\n", SDL_GetError());
    return 1;
  }
  AssetLocator assets(assetsDir);
  SceneStarts starts;
  starts.readShipped(assetsDir / "scene-starts.txt");
  TextureCache cache(renderer.get(), assets);
  cache.keepRastersIn(RasterStore(out, kNoBudget, ShippedRasters::kWorthShipping));
  cache.useShipped(ShippedRasters{});  // made here, not read from an earlier build's
  const RasterStore keeping(out, kNoBudget, ShippedRasters::kWorthShipping);
  const auto alternates = readAlternates(assetsDir / "art-alternates.txt");
  std::set<TextureCache::Key> wanted;
  for (const TextureCache::Key& key : starts.shippedOn(kDesignWidth, kDesignHeight)) {
    wanted.insert(key);
    const auto& [name, width, height] = key;
    if (const auto it = alternates.find(name); it != alternates.end())
      for (const std::string& other : it->second) wanted.insert({other, width, height});
  }
  int ready = 0;
  for (const TextureCache::Key& key : wanted) {
    const auto& [name, width, height] = key;
    if (!keeping.keeps(width, height)) continue;
    long budget = LONG_MAX;
    cache.prepare(key, budget);
    cache.endFrame(0);
    cache.forgetUnused();  // the rasters are in the folder; their textures are not needed here
    ++ready;
  }
  // What was neither read nor written now is for art that changed or went.
  int removed = 0;
  for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (it->path().extension() == ".qoi" && it->last_write_time(fileEc) < started && !fileEc && fs::remove(it->path(), fileEc))
      ++removed;
  }
  std::printf("ready_art: %d rasters ready in %s (%d old ones removed)\n", ready, out.string().c_str(), removed);
  return failed ? 1 : 0;
}
