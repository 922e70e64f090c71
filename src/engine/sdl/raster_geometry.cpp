/*
 * Converts between the pixels art covers on one screen and design units that hold on other
 * screens. uprightDesign and turnedDesign take a drawn quad into design units, and rasterOn turns
 * the result into a raster size for a given screen. Both directions go through mappingOf, so on
 * one screen they undo each other up to float rounding.
 */
#include "engine/sdl/raster_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui.h"

namespace eng::sdl {
namespace {

// Screen pixels per design unit, and the screen point of the design origin.
struct Mapping {
  float scale = 1;
  Vec2 origin{};
};

Mapping mappingOf(DesignSpace space, Vec2 screen) {
  const Vec2 reference = Canvas::kReferenceResolution;
  // World scale follows the height alone; the canvas below takes the smaller ratio and is centred,
  // so spare pixels are split between two sides.
  if (space == DesignSpace::World) return {screen.y / reference.y, screen * 0.5f};
  const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
  return {scale, (screen - reference * scale) * 0.5f};
}

float toDesign(float pixels, float scale) { return scale > 0 ? pixels / scale : 0; }

int clampedSide(int pixels) { return std::clamp(pixels, 1, TextureCache::kMaxSide); }

}  // namespace

float snapToPixel(float v) { return std::round(std::clamp(v, -1e5f, 1e5f)); }

// The range is cut before rounding, so the cast to int cannot overflow; NaN and infinity count as
// 0.
int pixelCount(float v) { return static_cast<int>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1e5f))); }

DesignRaster uprightDesign(std::string name, DesignSpace space, Vec2 screen, Vec2 from, Vec2 to) {
  const Mapping m = mappingOf(space, screen);
  const Vec2 a = from - m.origin, b = to - m.origin;
  return {std::move(name), space, true, {toDesign(a.x, m.scale), toDesign(a.y, m.scale)},
          {toDesign(b.x, m.scale), toDesign(b.y, m.scale)}};
}

DesignRaster turnedDesign(std::string name, DesignSpace space, Vec2 screen, Vec2 size) {
  const Mapping m = mappingOf(space, screen);
  return {std::move(name), space, false, {}, {toDesign(size.x, m.scale), toDesign(size.y, m.scale)}};
}

TextureCache::Key rasterOn(const DesignRaster& design, Vec2 screen) {
  const Mapping m = mappingOf(design.space, screen);
  if (!design.upright)
    return {design.name, clampedSide(pixelCount(design.to.x * m.scale)), clampedSide(pixelCount(design.to.y * m.scale))};
  const Vec2 from = m.origin + design.from * m.scale, to = m.origin + design.to * m.scale;
  // Corners are rounded before subtracting: 10.4 to 20.6 gives 21 - 10 = 11, though the length
  // 10.2 would round to 10.
  return {design.name, clampedSide(uprightSide(from.x, to.x)), clampedSide(uprightSide(from.y, to.y))};
}

}  // namespace eng::sdl
