#pragma once
// Paints frames (draw lists) on a renderer's target, as cheaply as the picture allows:
// - what lies under the topmost opaque full-screen item (and the clear) is not drawn at all;
// - the bottom part of the frame that stayed the same as the last frame (backgrounds, shelves,
//   the stall) is composed once into a layer texture; while the frames keep starting with it,
//   it is copied in one opaque pass and only what lies above is drawn.
// The layer holds exactly the items it was composed from, so a moved, hidden, recoloured or
// re-parented object in it ends the layer's use in the very next frame.
#include <cstddef>

#include "engine/math.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

class LayerPainter {
 public:
  explicit LayerPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Draws `frame` over the whole current target of `screen` pixels; `last` is the frame
  // before it, to see what stayed.
  void paint(const DrawList& frame, const DrawList& last, Vec2 screen);
  // Forgets the layer (its texture was lost, or a full redraw is wanted).
  void invalidate() {
    layered_.clear();
    layer_.reset();
  }
  // How many items of the last painted frame came from the layer (0: drawn directly).
  std::size_t itemsFromLayer() const { return fromLayer_; }

 private:
  void clearTarget(SDL_Color color);
  bool compose(const DrawList& frame, std::size_t start, bool clear, std::size_t end, Vec2 screen);
  void copyLayer();

  SDL_Renderer* renderer_;
  TexturePtr layer_;
  int layerWidth_ = 0, layerHeight_ = 0;
  DrawList layered_;  // the background and the items the layer holds
  std::size_t fromLayer_ = 0;
};

}  // namespace eng::sdl
