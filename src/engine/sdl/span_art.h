#pragma once
// A raster kept with its rows read as runs, for drawing straight onto a frame's pixels:
// transparent pixels are skipped, opaque runs are copied, and only the runs with soft edges
// are blended. Most art is an opaque shape with an antialiased rim, so a one-to-one copy of it
// costs little more than copying its opaque part, where SDL's software blitters blend every
// pixel. The largest opaque rectangle found inside (`core`) tells what the art hides beneath.
// What SDL still draws (turned or scaled art) gets a texture made from it when first needed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

class SpanArt {
 public:
  // Null for an empty or unreadable surface. Keeps the surface (in the frame's format).
  static std::unique_ptr<SpanArt> from(SurfacePtr surface);

  int width() const { return width_; }
  int height() const { return height_; }
  // An opaque rectangle inside the art, in its pixels (empty when there is none worth having).
  const SDL_Rect& core() const { return core_; }
  // Every pixel fully opaque.
  bool opaque() const { return opaque_; }
  // Bytes kept, for what the cache holds.
  std::size_t bytes() const;
  // The raster as a texture of `renderer`, made at the first call; null when it cannot be.
  SDL_Texture* texture(SDL_Renderer* renderer) const;

  // Draws the art with its top-left at (x, y) on `target` (the frame's RGBA32 format), only
  // inside `clip`, each channel scaled by `modulate`'s / 255 (a tint and a fade).
  void draw(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color modulate) const;
  // Draws the part `source` of the art (in its pixels; right before left or bottom above top
  // mirrors it) stretched over `box` on `target`, sampled smoothly, as draw() does otherwise:
  // the frames of a popup growing in, and a mirrored or part-filled picture.
  void drawStretched(SDL_Surface* target, const SDL_Rect& box, const SDL_FRect& source, const SDL_Rect& clip,
                     SDL_Color modulate) const;

 private:
  struct Run {
    std::uint16_t x = 0, length = 0;
    bool opaque = false;
  };
  SpanArt() = default;
  void findCore(const std::vector<int>& left, const std::vector<int>& right);

  int width_ = 0, height_ = 0;
  SDL_Rect core_{0, 0, 0, 0};
  bool opaque_ = false;
  SurfacePtr pixels_;
  mutable TexturePtr texture_;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowRuns_;  // row y's runs are [rowRuns_[y], rowRuns_[y + 1])
};

}  // namespace eng::sdl
