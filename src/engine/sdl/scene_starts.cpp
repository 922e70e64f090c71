/*
 * Keeps lists of rasters per scene and screen size, read from text files into two maps, and turns
 * them into texture keys for a given screen. A lookup takes one list from each map, scales both to
 * the screen with rasterOn, merges them and caches the result in onScreen_. Remembering a changed
 * list drops that scene's cached results and rewrites the learned file from the whole map. Reading
 * the shipped lists leaves the cache alone, so it belongs before the first lookup, while keepIn
 * clears it.
 */
#include "engine/sdl/scene_starts.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "engine/log.h"
#include "engine/owned_file.h"
#include "engine/text_file.h"

namespace eng::sdl {
namespace {

// Art names are the game's own; a line naming anything else is not one this game wrote.
bool plainName(const std::string& name) {
  // Blanks have to stay out: a raster line is split at them, so a name holding one would shift the
  // numbers after it.
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Spaces are allowed here because the name comes last on its line and is read to the line's end.
bool sceneName(const std::string& name) {
  return !name.empty() && name.size() <= 64 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

constexpr int kLargest = 1 << 16;  // no screen or raster is larger
bool inRange(float v) { return std::isfinite(v) && std::abs(v) <= kLargest; }

struct Kind {
  const char* word;
  DesignSpace space;
  bool upright;
};
// Used in both directions, by readRaster and wordOf, so a word changed here no longer matches
// files already written.
constexpr Kind kKinds[] = {{"ui", DesignSpace::Ui, true},
                           {"world", DesignSpace::World, true},
                           {"ui-turned", DesignSpace::Ui, false},
                           {"world-turned", DesignSpace::World, false}};

const char* wordOf(const DesignRaster& design) {
  for (const Kind& kind : kKinds)
    if (kind.space == design.space && kind.upright == design.upright) return kind.word;
  return "";
}

// One list line: a raster, or false when the line is not one.
bool readRaster(std::istringstream& fields, const std::string& word, DesignRaster& design) {
  const Kind* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&word](const Kind& k) { return word == k.word; });
  if (kind == std::end(kKinds) || !(fields >> design.name) || !plainName(design.name)) return false;
  design.space = kind->space;
  design.upright = kind->upright;
  // Turned rasters have no corner in the file; zero lets them pass the same range check below.
  design.from = {};
  if (design.upright && !(fields >> design.from.x >> design.from.y)) return false;
  if (!(fields >> design.to.x >> design.to.y)) return false;
  std::string rest;
  // A leftover field refuses the line: "ui-turned hat 10 20 30" fails at the 30.
  return !(fields >> rest) && inRange(design.from.x) && inRange(design.from.y) && inRange(design.to.x) &&
         inRange(design.to.y);
}

}  // namespace

// A file that is not there is an empty one.
void SceneStarts::read(const std::filesystem::path& file, Links links, Lists& lists) {
  const TextFile text = readTextFile(file, kSettingsFileLimit, links);
  if (text.status == TextFile::Status::Missing) return;
  if (text.status == TextFile::Status::Unreadable) {
    log::warning("art: cannot read " + file.string() + " (" + text.reason + "); its lists are not used");
    return;
  }
  std::istringstream in(text.text);
  int skipped = 0;
  // Points into the map, whose nodes stay put as others are added. Null means no valid header is
  // in force, so raster lines under a bad one are counted as skipped and not added to the scene
  // before it.
  Design* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string word;
    if (!(fields >> word)) continue;
    if (word == "scene") {
      int width = 0, height = 0;
      std::string name;
      current = nullptr;
      // "scene 1280 720 Main Menu" gives the key {"Main Menu", 1280, 720}; std::ws drops the blank
      // before the name.
      if (fields >> width >> height >> std::ws && std::getline(fields, name) && width > 0 && width <= kLargest &&
          height > 0 && height <= kLargest && sceneName(name)) {
        current = &lists[{name, width, height}];
        // With the same header twice, the later list replaces the earlier one.
        current->clear();
      } else {
        ++skipped;
      }
      continue;
    }
    DesignRaster design;
    if (current && readRaster(fields, word, design)) current->push_back(std::move(design));
    else ++skipped;
  }
  if (skipped > 0) log::warning("art: " + file.string() + ": " + std::to_string(skipped) + " unreadable lines skipped");
}

void SceneStarts::readShipped(const std::filesystem::path& file) {
  std::error_code ec;
  // Checked here because read() passes over a missing file in silence, as suits a learned file on
  // a first run.
  if (!std::filesystem::exists(file, ec)) {
    log::warning("art: " + file.string() + " is missing; each scene rasterises its art as it starts");
    return;
  }
  read(file, Links::Follow, shipped_);
}

void SceneStarts::keepIn(std::filesystem::path file) {
  file_ = std::move(file);
  read(file_, Links::Refuse, learned_);
  onScreen_.clear();
}

const SceneStarts::Design* SceneStarts::best(const Lists& lists, const std::string& scene, int width, int height) {
  const Design* found = nullptr;
  long foundArea = -1;
  // Keys sort by name, then width, then height, so the scene's lists are neighbours. With lists
  // for 1280×720 and 1920×1080, asking for 1280×720 returns the exact one, and 800×600 gets the
  // 1920×1080 one (2073600 pixels against 921600).
  for (auto it = lists.lower_bound({scene, 0, 0}); it != lists.end() && std::get<0>(it->first) == scene; ++it) {
    const auto& [name, w, h] = it->first;
    if (w == width && h == height) return &it->second;
    if (static_cast<long>(w) * h > foundArea) {
      found = &it->second;
      foundArea = static_cast<long>(w) * h;
    }
  }
  return found;
}

// The pointer leads into onScreen_ and holds until keepIn, or until remember changes this scene. A
// null result is not cached.
const SceneStarts::Art* SceneStarts::find(const std::string& scene, int width, int height) {
  const Start start{scene, width, height};
  if (auto it = onScreen_.find(start); it != onScreen_.end()) return &it->second;
  // Both: a scene starts differently on a first visit and on later ones.
  const Design* learned = best(learned_, scene, width, height);
  const Design* shipped = best(shipped_, scene, width, height);
  if (!learned && !shipped) return nullptr;
  Art art;
  const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  for (const Design* design : {learned, shipped})
    if (design)
      for (const DesignRaster& raster : *design) art.push_back(rasterOn(raster, screen));
  // Both lists often name the same raster, and unique drops only neighbouring duplicates, so the
  // sort must come first.
  std::sort(art.begin(), art.end());
  art.erase(std::unique(art.begin(), art.end()), art.end());
  return &onScreen_.emplace(start, std::move(art)).first->second;
}

SceneStarts::Art SceneStarts::shippedOn(int width, int height) const {
  Art art;
  const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  // Steps from scene to scene: read() accepts no width above kLargest, so a key with kLargest + 1
  // sorts after all sizes of this scene and before the next name.
  for (auto it = shipped_.begin(); it != shipped_.end(); it = shipped_.upper_bound({std::get<0>(it->first), kLargest + 1, 0}))
    if (const Design* design = best(shipped_, std::get<0>(it->first), width, height))
      for (const DesignRaster& raster : *design) art.push_back(rasterOn(raster, screen));
  std::sort(art.begin(), art.end());
  art.erase(std::unique(art.begin(), art.end()), art.end());
  return art;
}

void SceneStarts::remember(const std::string& scene, int width, int height, Design design) {
  Design& known = learned_[{scene, width, height}];
  // An unchanged start costs no file write and keeps the cached art.
  if (known == design) return;
  known = std::move(design);
  // Entries of other screen sizes go too, since best() may have fallen back on this list for them.
  for (auto it = onScreen_.begin(); it != onScreen_.end();)
    it = std::get<0>(it->first) == scene ? onScreen_.erase(it) : std::next(it);
  if (!file_.empty() && writable_) write();
}

void SceneStarts::write() {
  std::ostringstream out;
  // Nine digits read back as the same float, so the screen this was drawn on gets exactly
  // these rasters again.
  out << std::setprecision(9);
  for (const auto& [start, design] : learned_) {
    out << "scene " << std::get<1>(start) << ' ' << std::get<2>(start) << ' ' << std::get<0>(start) << '\n';
    for (const DesignRaster& raster : design) {
      out << wordOf(raster) << ' ' << raster.name << ' ';
      // The corner is left out for turned rasters, just as readRaster expects.
      if (raster.upright) out << raster.from.x << ' ' << raster.from.y << ' ';
      out << raster.to.x << ' ' << raster.to.y << '\n';
    }
  }
  std::error_code ec;
  if (owned_file::makeFolder(file_.parent_path(), ec) && owned_file::replace(file_, out.str(), ec)) return;
  // Stays false for the rest of the run, so later changes live in memory only and the warning is
  // not repeated.
  writable_ = false;
  log::warning("art: cannot write " + file_.string() + " (" + ec.message() +
               "); what scenes draw first is not kept for the next start");
}

}  // namespace eng::sdl
