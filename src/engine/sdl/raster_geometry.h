#pragma once
// How big a raster of art is drawn, in pixels and in design units.
//
// Upright quads sit on whole pixels: each corner is rounded on its own, so neighbouring quads
// share their edges, and the raster is as large as the rounded corners are apart. A turned
// quad's raster is its drawn length.
//
// Design units let what a scene drew on one screen get its art ready on another: for the
// canvases, reference-canvas pixels, placed as the canvas fits the screen; for the world,
// reference pixels about the screen's centre, at the camera's scale (which follows the
// screen's height).
#include <cmath>
#include <string>
#include <tuple>

#include "engine/math.h"
#include "engine/sdl/texture_cache.h"

namespace eng::sdl {

float snapToPixel(float v);
// A count of pixels for a length in pixels: rounded, never negative, never absurd.
int pixelCount(float v);
// The raster side between two corner coordinates of an upright quad.
inline int uprightSide(float from, float to) { return pixelCount(std::abs(snapToPixel(to) - snapToPixel(from))); }

enum class DesignSpace { Ui, World };

struct DesignRaster {
  std::string name;
  DesignSpace space = DesignSpace::Ui;
  bool upright = true;
  Vec2 from{}, to{};  // upright: two opposite corners; turned: `to` is the drawn size
  friend bool operator<(const DesignRaster& a, const DesignRaster& b) {
    return std::tie(a.name, a.space, a.upright, a.from.x, a.from.y, a.to.x, a.to.y) <
           std::tie(b.name, b.space, b.upright, b.from.x, b.from.y, b.to.x, b.to.y);
  }
  friend bool operator==(const DesignRaster&, const DesignRaster&) = default;
};

// An upright quad with screen corners `from` and `to`, on a screen of `screen` pixels.
DesignRaster uprightDesign(std::string name, DesignSpace space, Vec2 screen, Vec2 from, Vec2 to);
// A turned quad drawn `size` pixels large.
DesignRaster turnedDesign(std::string name, DesignSpace space, Vec2 screen, Vec2 size);
// The raster the renderer makes for it on a screen of `screen` pixels.
TextureCache::Key rasterOn(const DesignRaster& design, Vec2 screen);

}  // namespace eng::sdl
