#pragma once
// A raster kept as runs (art_runs.h), for drawing straight onto a frame's pixels: stretches of
// one colour are filled, transparent pixels skipped, opaque literals copied, and only the runs
// with soft edges blended. Most art is an opaque shape with an antialiased rim, so a one-to-one
// copy of it costs little more than copying its opaque part, where SDL's software blitters
// blend every pixel; a background of flat colours costs a write of each pixel, as a clear does.
// The largest opaque rectangle found inside (`core`) tells what the art hides beneath. Art
// drawn stretched is sampled from rows made from the runs as it is drawn; turned art is drawn
// by SDL from a texture made when first needed. Neither keeps the pixels whole beside the runs.
#include <memory>
#include <vector>

#include "engine/sdl/art_runs.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

class SpanArt {
 public:
  // Null for an empty or unreadable surface.
  static std::unique_ptr<SpanArt> from(SurfacePtr surface);
  static std::unique_ptr<SpanArt> from(ArtRuns runs);

  int width() const { return runs_.width; }
  int height() const { return runs_.height; }
  // An opaque rectangle inside the art, in its pixels (empty when there is none worth having).
  const SDL_Rect& core() const { return core_; }
  // Every pixel fully opaque.
  bool opaque() const { return runs_.opaque; }
  // Bytes kept, for what the cache holds.
  std::size_t bytes() const;
  // Holds its colours in `order` (the frame's) from now on, as draw() writes them.
  void putIn(PixelOrder order);
  // The raster as a texture of `renderer`, made at the first call; null when it cannot be.
  SDL_Texture* texture(SDL_Renderer* renderer) const;

  // Draws the art with its top-left at (x, y) on `target` (of the art's pixel order), only
  // inside `clip`, each channel scaled by `modulate`'s / 255 (a tint and a fade; colours are
  // in that order too). With a `veil`, the art's colours are drawn with that translucent colour
  // laid over them, over a target already veiled there: what a plain rectangle drawn later over
  // it all would show (a run of one colour is veiled once, not pixel by pixel).
  void draw(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color modulate,
            const SDL_Color* veil = nullptr) const;
  // Draws the part `source` of the art (in its pixels; right before left or bottom above top
  // mirrors it) stretched over `box` on `target`, sampled smoothly, as draw() does otherwise:
  // the frames of a popup growing in, and a mirrored or part-filled picture.
  void drawStretched(SDL_Surface* target, const SDL_Rect& box, const SDL_FRect& source, const SDL_Rect& clip,
                     SDL_Color modulate) const;

 private:
  // The art's runs and literal pixels as they show under one veil, so a popup left open over
  // the art costs a plain copy of it rather than a blend of every pixel every frame.
  struct Veiled {
    Uint32 veil = 0;
    std::vector<ArtRun> runs;
    std::vector<std::uint32_t> literals;
  };

  explicit SpanArt(ArtRuns runs) : runs_(std::move(runs)) {}
  void findCore();
  const Veiled* veiledBy(SDL_Color veil, long pixels) const;
  void drawRuns(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color modulate, const SDL_Color* veil,
                const Veiled* shown) const;

  ArtRuns runs_;
  SDL_Rect core_{0, 0, 0, 0};
  mutable TexturePtr texture_;
  // Made once the art has been drawn under one veil for as many pixels as it holds (a frame or
  // two): a veil fading in changes every frame, and making it then would cost more than it saves.
  mutable std::unique_ptr<Veiled> veiled_;
  mutable Uint32 lastVeil_ = 0;
  mutable long drawnUnderLastVeil_ = 0;
};

}  // namespace eng::sdl
