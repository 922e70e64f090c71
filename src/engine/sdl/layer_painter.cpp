/*
 * Chooses the cheapest way to bring the target from the last frame to the new one. It first finds
 * the topmost item that hides everything below, then reuses the kept layer if the frame still
 * starts with its items, or composes a new one from what stayed the same since the last frame.
 * After that it repaints either the changed region or the whole target, with the layer or
 * background first and the remaining items over it. The layer is a texture when SDL draws, or a
 * surface when pixels are written straight, and the recorded item list must match what it holds.
 */
#include "engine/sdl/layer_painter.h"

#include <cmath>
#include <cstring>

#include "engine/log.h"

namespace eng::sdl {
namespace {

// A layer pays once its items cost more to draw than the one opaque copy that replaces them.
constexpr double kLayerWorth = 1.5;
// Drawing a changed part alone pays while it is at most this share of the screen.
constexpr double kPartWorth = 0.5;

bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Copies `region` (inside both) between surfaces of one 32-bit format.
void copyPixels(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& region) {
  // Goes row by row because the two surfaces may have different pitches; a pixel takes 4 bytes.
  for (int y = region.y; y < region.y + region.h; ++y)
    std::memcpy(static_cast<Uint8*>(to->pixels) + y * to->pitch + region.x * 4,
                static_cast<const Uint8*>(from->pixels) + y * from->pitch + region.x * 4, static_cast<std::size_t>(region.w) * 4);
}

}  // namespace

void LayerPainter::paint(const DrawList& frame, const DrawList* onTarget, Vec2 screen) {
  static const DrawList kNothing;
  const DrawList& last = onTarget ? *onTarget : kNothing;
  const std::size_t count = frame.items.size();
  std::size_t start = 0;
  bool clear = true;
  // Searches from the top down, so the first hit hides the most: with a cover at index 3, drawing
  // starts at 3 and needs no clear.
  for (std::size_t i = count; i-- > 0;)
    if (coversScreen(frame.items[i], screen)) {
      start = i;
      clear = false;
      break;
    }
  const int width = static_cast<int>(std::lround(screen.x)), height = static_cast<int>(std::lround(screen.y));
  const bool layerFits = (layer_ || layerPixels_) && layerWidth_ == width && layerHeight_ == height;

  fromLayer_ = 0;
  bool composedOnTarget = false;  // the target shows the layer alone
  const std::size_t held = layered_.items.size();
  // A layer that ends at or below the covering item is of no use, since that item hides it. An
  // empty layer has held 0 and fails here too.
  if (layerFits && held > start && commonPrefix(layered_, frame) == held) {
    fromLayer_ = held;
  } else {
    const std::size_t stable = commonPrefix(last, frame);
    double cost = 0;
    for (std::size_t i = start; i < stable; ++i) cost += drawCost(frame.items[i], screen);
    // On a 1000 by 500 screen the limit is 750000: an opaque background (500000) and a blended
    // item over a quarter of the screen (375000) together pass it. Nothing is composed when the
    // whole frame is unchanged, as no item would be left to draw above the layer.
    if (keepsLayer_ && stable > start && stable < count && cost > kLayerWorth * screen.x * screen.y &&
        compose(frame, start, clear, stable, screen)) {
      fromLayer_ = stable;
      // Composing straight has already overwritten the target, so the old frame is gone: a partial
      // repaint would be wrong and a copy needless.
      composedOnTarget = straight_ != nullptr;
    }
  }

  const SDL_Rect whole{0, 0, width, height};
  // The backgrounds must match because the changed region is worked out from items alone.
  if (partial_ && onTarget && !composedOnTarget && sameColour(onTarget->background, frame.background)) {
    SDL_Rect region = changedRegion(*onTarget, frame, fromLayer_ > 0 ? fromLayer_ : start);
    // An empty region fails the intersection, so two frames that draw alike are painted whole.
    if (SDL_IntersectRect(&region, &whole, &region) &&
        static_cast<double>(region.w) * region.h <= kPartWorth * static_cast<double>(width) * height) {
      paintRegion(frame, start, clear, region);
      return;
    }
  }
  painted_ = whole;
  if (fromLayer_ > 0) {
    if (!composedOnTarget) copyLayer(whole);
    drawItems(toTarget(), frame, fromLayer_, count);
    return;
  }
  if (clear) fillBackground(toTarget(), frame, start, count, whole);
  drawItems(toTarget(), frame, start, count);
}

// Relies on paint having set fromLayer_, which decides both what goes underneath and which item
// comes first.
void LayerPainter::paintRegion(const DrawList& frame, std::size_t start, bool clear, const SDL_Rect& region) {
  painted_ = region;
  if (fromLayer_ > 0) {
    copyLayer(region);
  } else if (clear) {
    fillBackground(toTarget(), frame, start, frame.items.size(), region);
  }
  drawItems(toTarget(), frame, fromLayer_ > 0 ? fromLayer_ : start, frame.items.size(), &region);
}

// Draws items from start up to end into the layer and records what it now holds. On false the
// caller draws the items directly.
bool LayerPainter::compose(const DrawList& frame, std::size_t start, bool clear, std::size_t end, Vec2 screen) {
  const int width = static_cast<int>(std::lround(screen.x)), height = static_cast<int>(std::lround(screen.y));
  if (straight_) return composeOnTarget(frame, start, clear, end, width, height);
  if (!layer_ || layerWidth_ != width || layerHeight_ != height) {
    // Cleared before the new texture is made, so a failure leaves no list describing a layer that
    // is gone.
    layered_.clear();
    layer_.reset(SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!layer_) {
      log::warning(std::string("render: no layer texture (") + SDL_GetError() + "); drawing every item");
      return false;
    }
    layerWidth_ = width;
    layerHeight_ = height;
    // Without blending, the copy replaces what the target held, alpha included.
    SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
  }
  // Remembered so that drawing returns to the caller's target once the layer is done.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, layer_.get()) != 0) {
    layer_.reset();
    return false;
  }
  if (clear) fillBackground(toLayer(), frame, start, end, {0, 0, width, height});
  drawItems(toLayer(), frame, start, end);
  SDL_SetRenderTarget(renderer_, target);
  layered_.background = frame.background;
  // Items below start are recorded too, although they were not drawn, because the prefix check
  // compares from item 0.
  layered_.items.assign(frame.items.begin(), frame.items.begin() + static_cast<std::ptrdiff_t>(end));
  return true;
}

bool LayerPainter::composeOnTarget(const DrawList& frame, std::size_t start, bool clear, std::size_t end, int width, int height) {
  // Drawn where it is shown and kept from there: the same pixels as the frames that copy it.
  if (!layerPixels_ || layerWidth_ != width || layerHeight_ != height) {
    layered_.clear();
    // Takes the target's own format, so rows can be copied as bytes with no conversion.
    layerPixels_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, straight_->format->format));
    if (!layerPixels_) {
      log::warning(std::string("render: no layer surface (") + SDL_GetError() + "); drawing every item");
      return false;
    }
    layerWidth_ = width;
    layerHeight_ = height;
  }
  if (clear) fillBackground(toTarget(), frame, start, end, {0, 0, width, height});
  drawItems(toTarget(), frame, start, end);
  // The screen size and the surface size may differ; the smaller of each keeps the copy inside
  // both.
  const SDL_Rect whole{0, 0, std::min(width, straight_->w), std::min(height, straight_->h)};
  copyPixels(straight_, layerPixels_.get(), whole);
  layered_.background = frame.background;
  layered_.items.assign(frame.items.begin(), frame.items.begin() + static_cast<std::ptrdiff_t>(end));
  return true;
}

void LayerPainter::copyLayer(const SDL_Rect& region) {
  if (!layerPixels_) {
    SDL_RenderCopy(renderer_, layer_.get(), &region, &region);
    return;
  }
  // Draws still queued in SDL would otherwise run after this direct write and cover it.
  SDL_RenderFlush(renderer_);
  SDL_Rect inside;
  const SDL_Rect target{0, 0, straight_->w, straight_->h};
  if (SDL_IntersectRect(&region, &target, &inside)) copyPixels(layerPixels_.get(), straight_, inside);
}

}  // namespace eng::sdl
