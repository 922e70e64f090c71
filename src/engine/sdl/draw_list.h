#pragma once
// One frame as a list of textured quads, gathered before anything is drawn, so the frame can
// be compared with the one on screen: an unchanged picture is not drawn again, and the bottom
// part that stayed the same can be kept composed in a layer (layer_painter.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/span_art.h"

namespace eng::sdl {

// The pixel format of frames and layers: SDL's software blitters have their fast paths for it.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGBA32;

struct DrawItem {
  // What it is drawn with (a texture, or a raster kept for drawing straight, or both; neither
  // for a plain colour); compared through pictureId.
  SDL_Texture* texture = nullptr;
  std::uint64_t pictureId = 0;
  const SpanArt* spans = nullptr;
  // The quad's corners in screen pixels: top-left, top-right, bottom-right, bottom-left of
  // the local rectangle.
  std::array<SDL_Vertex, 4> vertices{};
  bool opaque = false;  // covers every pixel under it, so it is drawn without blending
  std::optional<SDL_Rect> clip;  // a mask's rectangle in screen pixels (never 0-size)
  // An upright quad whose texture is not copied one to one (scaled, flipped, part filled):
  // SDL samples it a little differently when a clip rectangle cuts through it.
  bool resampled = false;

  // Draws the same pixels as `other` (the texture pointer aside).
  bool sameAs(const DrawItem& other) const;
};

struct DrawList {
  SDL_Color background{0, 0, 0, 255};
  std::vector<DrawItem> items;

  bool sameAs(const DrawList& other) const;
  void clear() { items.clear(); }
};

// How many leading items the two lists draw alike (0 when their backgrounds differ).
std::size_t commonPrefix(const DrawList& a, const DrawList& b);
// An opaque, upright rectangle over the whole screen of `screen` pixels.
bool coversScreen(const DrawItem& item, Vec2 screen);
// About what drawing the item costs, in pixels (blending counts three times a plain copy).
double drawCost(const DrawItem& item, Vec2 screen);
// The whole pixels the item can touch (its corners' box, rounded outwards).
SDL_Rect pixelBounds(const DrawItem& item);
// The pixels where the two frames can differ: the boxes of the items they do not share, in
// place and in order (an empty rectangle when they draw alike), grown over every resampled
// item of `frame` from `drawnFrom` on that it cuts through, so those are drawn whole. Both
// lists must have one background.
SDL_Rect changedRegion(const DrawList& last, const DrawList& frame, std::size_t drawnFrom);
// The quad is an axis-aligned rectangle on the screen.
bool upright(const DrawItem& item);
bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b);

}  // namespace eng::sdl
