#pragma once
// A raster kept as runs of its rows for drawing straight onto a frame's pixels: transparent
// pixels are not kept at all, opaque runs are copied, and only the runs with soft edges are
// blended. Most art is an opaque shape with an antialiased rim, so a one-to-one copy of it
// costs little more than copying its opaque part, where SDL's software blitters blend every
// pixel. The largest opaque rectangle found inside (`core`) tells what the art hides beneath.
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

namespace eng::sdl {

class SpanArt {
 public:
  // Null for an empty or unreadable surface.
  static std::unique_ptr<SpanArt> from(SDL_Surface* surface);

  int width() const { return width_; }
  int height() const { return height_; }
  // An opaque rectangle inside the art, in its pixels (empty when there is none worth having).
  const SDL_Rect& core() const { return core_; }
  // Pixels kept, for what the cache holds.
  std::size_t bytes() const { return pixels_.size() * sizeof(Uint32) + runs_.size() * sizeof(Run); }

  // Draws the art with its top-left at (x, y) on `target` (the frame's RGBA32 format), only
  // inside `clip`, each channel scaled by `modulate`'s / 255 (a tint and a fade).
  void draw(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color modulate) const;

 private:
  struct Run {
    std::uint16_t x = 0, length = 0;
    bool opaque = false;
    std::uint32_t pixel = 0;  // the run's first pixel in pixels_
  };
  SpanArt() = default;
  void findCore(const std::vector<int>& left, const std::vector<int>& right);

  int width_ = 0, height_ = 0;
  SDL_Rect core_{0, 0, 0, 0};
  std::vector<Uint32> pixels_;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowRuns_;  // row y's runs are [rowRuns_[y], rowRuns_[y + 1])
};

}  // namespace eng::sdl
