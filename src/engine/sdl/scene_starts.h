#pragma once
// What each scene drew in its first frames, by scene position and screen size: the rasters a
// loading screen gets ready before that scene comes. Learned as scenes are played, and, given
// a file, kept there between runs, so even a launch's first visit of a scene finds its art
// ready. The file is a cache: lines it cannot read are skipped (said once), and a file that
// cannot be written is said once and the game goes on remembering in memory.
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "engine/sdl/texture_cache.h"

namespace eng::sdl {

class SceneStarts {
 public:
  using Art = std::vector<TextureCache::Key>;

  // Reads what an earlier run wrote to `file`, and writes there from now on.
  void keepIn(std::filesystem::path file);
  // What `scene` drew at its start on a screen of width × height pixels; null when unknown.
  const Art* find(int scene, int width, int height) const;
  void remember(int scene, int width, int height, Art art);

 private:
  using Start = std::tuple<int, int, int>;  // scene position, screen width and height
  void write();

  std::map<Start, Art> starts_;
  std::filesystem::path file_;
  bool writable_ = true;
};

}  // namespace eng::sdl
