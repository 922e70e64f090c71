#pragma once
// What each scene drew in its first frames: the rasters a loading screen gets ready before that
// scene comes. Kept in design units (raster_geometry.h), by scene name and the screen size
// they were drawn on, so a list made on one screen serves any other; the one made on the same
// screen size is used when there is one, since it is exact there (elsewhere a raster whose
// edge falls on half a pixel may come out a pixel apart, and is made as the scene starts).
//
// Two files of the same form: the game's own lists, shipped with its art and only read, and
// the lists this install learns as scenes are played (kept beside the rasters); a scene's art
// is what either lists. A fresh install thus finds every scene's first art listed, and a scene
// that starts otherwise on a later visit (no tutorial, other clothes) finds that too. Both are caches: lines that cannot
// be read are skipped (said once), and a learned file that cannot be written is said once and
// the game goes on remembering in memory.
//
//   scene WIDTH HEIGHT NAME                 a scene's list drawn on a WIDTH × HEIGHT screen
//   ui|world ART X0 Y0 X1 Y1               an upright raster between two corners
//   ui-turned|world-turned ART W H         a turned raster of that drawn size
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math.h"
#include "engine/sdl/raster_geometry.h"
#include "engine/sdl/texture_cache.h"
#include "engine/text_file.h"

namespace eng::sdl {

class SceneStarts {
 public:
  using Art = std::vector<TextureCache::Key>;
  using Design = std::vector<DesignRaster>;

  // The game's own lists, from the asset folder.
  void readShipped(const std::filesystem::path& file);
  // Reads what an earlier run learned in `file`, and writes there from now on.
  void keepIn(std::filesystem::path file);
  // The rasters `scene` draws at its start on a screen of width × height pixels; null when
  // no list knows the scene.
  const Art* find(const std::string& scene, int width, int height);
  void remember(const std::string& scene, int width, int height, Design design);
  // Every raster the game's own lists draw on a screen of width × height (what a build makes ready).
  Art shippedOn(int width, int height) const;

 private:
  using Start = std::tuple<std::string, int, int>;  // scene name, screen width and height
  using Lists = std::map<Start, Design>;
  // Reads the lists of `file` into `lists`.
  static void read(const std::filesystem::path& file, Links links, Lists& lists);
  // The best list of `scene` in `lists` for that screen: its own size, else the largest.
  static const Design* best(const Lists& lists, const std::string& scene, int width, int height);
  void write();

  Lists shipped_, learned_;
  std::map<Start, Art> onScreen_;  // the lists turned into rasters, as they are asked for
  std::filesystem::path file_;
  bool writable_ = true;
};

}  // namespace eng::sdl
