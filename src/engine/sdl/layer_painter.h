#pragma once
// Paints frames (draw lists) on a renderer's target, as cheaply as the picture allows:
// - what lies under the topmost opaque full-screen item (and the clear) is not drawn at all;
// - the bottom part of the frame that stayed the same as the last frame (backgrounds, shelves,
//   the stall) is composed once into a layer texture; while the frames keep starting with it,
//   it is copied in one opaque pass and only what lies above is drawn.
// - when only a small part of the picture changed (a glow turning behind a button, a counter),
//   only that part is drawn again, over what the target still holds from the last frame.
// The layer holds exactly the items it was composed from, so a moved, hidden, recoloured or
// re-parented object in it ends the layer's use in the very next frame.
#include <cstddef>

#include "engine/math.h"
#include "engine/sdl/draw_items.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

class LayerPainter {
 public:
  explicit LayerPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The surface the renderer draws into by default, when it is one the painter may write
  // straight (SDL's software renderer on a surface of pixels in `order`); null otherwise.
  void drawStraightInto(SDL_Surface* surface, PixelOrder order) {
    straight_ = surface;
    order_ = order;
    invalidate();
  }

  // Makes the current target of `screen` pixels show `frame`. `onTarget` is the frame the
  // target shows now, null when it holds nothing known (new, resized, lost).
  void paint(const DrawList& frame, const DrawList* onTarget, Vec2 screen);
  // Forgets the layer (its texture was lost, or a full redraw is wanted).
  void invalidate() {
    layered_.clear();
    layer_.reset();
    layerPixels_.reset();
  }
  // How many items of the last painted frame came from the layer (0: drawn directly).
  std::size_t itemsFromLayer() const { return fromLayer_; }
  // The part of the target the last paint drew (the whole of it, or the part that changed).
  const SDL_Rect& paintedRegion() const { return painted_; }
  // Off: every changed frame is drawn whole (to compare with, in tests and benchmarks).
  void setPartialPaint(bool partial) { partial_ = partial; }
  // Off: no layer is kept (a screenful less memory); what it would have held is drawn again
  // in a frame that changes more than a part of the picture.
  void keepLayer(bool keep) {
    keepsLayer_ = keep;
    if (!keep) invalidate();
  }

 private:
  bool compose(const DrawList& frame, std::size_t start, bool clear, std::size_t end, Vec2 screen);
  // Drawing straight: the layer is drawn on the target and its pixels kept.
  bool composeOnTarget(const DrawList& frame, std::size_t start, bool clear, std::size_t end, int width, int height);
  void copyLayer(const SDL_Rect& region);
  // Draws only `region` of the frame (clipped), over a target that shows `onTarget` elsewhere.
  void paintRegion(const DrawList& frame, std::size_t start, bool clear, const SDL_Rect& region);

  // Where items go: the target, or the layer being composed.
  DrawTarget toTarget() { return {renderer_, &strips_, straight_, order_}; }
  DrawTarget toLayer() { return {renderer_, &strips_, nullptr}; }

  SDL_Renderer* renderer_;
  SDL_Surface* straight_ = nullptr;
  PixelOrder order_ = PixelOrder::Rgba;
  ColourStrips strips_;
  TexturePtr layer_;
  SurfacePtr layerPixels_;  // the layer when drawing straight
  int layerWidth_ = 0, layerHeight_ = 0;
  DrawList layered_;  // the background and the items the layer holds
  std::size_t fromLayer_ = 0;
  SDL_Rect painted_{0, 0, 0, 0};
  bool partial_ = true;
  bool keepsLayer_ = true;
};

}  // namespace eng::sdl
