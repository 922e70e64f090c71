/*
 * Compares draw lists and measures their items, so that a painter can tell what must be drawn
 * again. Item comparison gives the common prefix of two lists, and the search for the changed
 * region starts where that prefix ends. One corner box per item serves the full-screen test, the
 * cost estimate and the whole-pixel bounds. Nothing is kept between calls.
 */
#include "engine/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::sdl {
namespace {

constexpr double kBlendCost = 3;

struct Bounds {
  float left, top, right, bottom;
};

Bounds boundsOf(const DrawItem& item) {
  Bounds b{item.vertices[0].position.x, item.vertices[0].position.y, item.vertices[0].position.x,
           item.vertices[0].position.y};
  for (const SDL_Vertex& v : item.vertices) {
    b.left = std::min(b.left, v.position.x);
    b.right = std::max(b.right, v.position.x);
    b.top = std::min(b.top, v.position.y);
    b.bottom = std::max(b.bottom, v.position.y);
  }
  return b;
}

}  // namespace

// The floats are compared exactly, so a slightly turned quad fails, while a mirrored one still
// passes.
bool upright(const DrawItem& item) {
  const auto& v = item.vertices;
  return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y && v[0].position.x == v[3].position.x &&
         v[1].position.x == v[2].position.x;
}

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

bool DrawItem::sameAs(const DrawItem& other) const {
  // The corners are compared as bytes, colours and texture coordinates included; 0.0 and -0.0
  // count as different, which at worst costs a redraw.
  return pictureId == other.pictureId && opaque == other.opaque && resampled == other.resampled && sameClip(clip, other.clip) &&
         std::memcmp(vertices.data(), other.vertices.data(), sizeof(vertices)) == 0;
}

bool DrawList::sameAs(const DrawList& other) const {
  return items.size() == other.items.size() && commonPrefix(*this, other) == items.size();
}

std::size_t commonPrefix(const DrawList& a, const DrawList& b) {
  if (std::memcmp(&a.background, &b.background, sizeof(SDL_Color)) != 0) return 0;
  const std::size_t n = std::min(a.items.size(), b.items.size());
  std::size_t i = 0;
  while (i < n && a.items[i].sameAs(b.items[i])) ++i;
  return i;
}

bool coversScreen(const DrawItem& item, Vec2 screen) {
  if (!item.opaque || item.clip || !upright(item)) return false;
  const Bounds b = boundsOf(item);
  return b.left <= 0 && b.top <= 0 && b.right >= screen.x && b.bottom >= screen.y;
}

double drawCost(const DrawItem& item, Vec2 screen) {
  const Bounds b = boundsOf(item);
  // Clamping both edges leaves the on-screen part: from -50 to 150 on a screen 100 wide gives 100,
  // and an item wholly off one side gives 0.
  const double width = std::clamp(b.right, 0.0f, screen.x) - std::clamp(b.left, 0.0f, screen.x);
  const double height = std::clamp(b.bottom, 0.0f, screen.y) - std::clamp(b.top, 0.0f, screen.y);
  return width * height * (item.opaque ? 1 : kBlendCost);
}

SDL_Rect pixelBounds(const DrawItem& item) {
  const Bounds b = boundsOf(item);
  const auto whole = [](float v, bool up) {
    // Edges 10.2 and 20.5 become 10 and 21, a width of 11. The clamp keeps the cast to int and the
    // later subtraction in range.
    return static_cast<int>(std::clamp(up ? std::ceil(v) : std::floor(v), -1e6f, 1e6f));
  };
  const int left = whole(b.left, false), top = whole(b.top, false);
  return {left, top, whole(b.right, true) - left, whole(b.bottom, true) - top};
}

SDL_Rect changedRegion(const DrawList& last, const DrawList& frame, std::size_t drawnFrom) {
  SDL_Rect region{0, 0, 0, 0};
  const auto add = [&region](const DrawItem& item) {
    SDL_Rect box = pixelBounds(item);
    if (item.clip && !SDL_IntersectRect(&box, &*item.clip, &box)) return;
    if (SDL_RectEmpty(&region)) region = box;
    else SDL_UnionRect(&region, &box, &region);
  };
  const std::size_t shared = commonPrefix(last, frame);
  if (last.items.size() == frame.items.size()) {
    // The same items in the same order: only the ones that changed.
    for (std::size_t i = shared; i < frame.items.size(); ++i)
      if (!frame.items[i].sameAs(last.items[i])) {
        // The old box is needed as well as the new one, or a moved item would stay visible where
        // it was.
        add(last.items[i]);
        add(frame.items[i]);
      }
  } else {
    // An added or removed item shifts the indexes after it, so pairs no longer match and both
    // tails count whole.
    for (std::size_t i = shared; i < last.items.size(); ++i) add(last.items[i]);
    for (std::size_t i = shared; i < frame.items.size(); ++i) add(frame.items[i]);
  }
  // Repeats until a pass adds nothing, because growing over one item can cut into an earlier one.
  // With the region at 0..10 and items at 18..30 and then 8..20, the first pass reaches 20 and the
  // second 30.
  for (bool grown = !SDL_RectEmpty(&region); grown;) {
    grown = false;
    for (std::size_t i = drawnFrom; i < frame.items.size(); ++i) {
      if (!frame.items[i].resampled) continue;
      const SDL_Rect box = pixelBounds(frame.items[i]);
      SDL_Rect both;
      if (!SDL_IntersectRect(&region, &box, &both) || SDL_RectEquals(&both, &box)) continue;
      SDL_UnionRect(&region, &box, &region);
      grown = true;
    }
  }
  return region;
}

}  // namespace eng::sdl
