#include "engine/sdl/draw_list.h"

#include <algorithm>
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

bool upright(const DrawItem& item) {
  const auto& v = item.vertices;
  return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y && v[0].position.x == v[3].position.x &&
         v[1].position.x == v[2].position.x;
}

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

}  // namespace

bool DrawItem::sameAs(const DrawItem& other) const {
  return pictureId == other.pictureId && opaque == other.opaque && sameClip(clip, other.clip) &&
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
  const double width = std::clamp(b.right, 0.0f, screen.x) - std::clamp(b.left, 0.0f, screen.x);
  const double height = std::clamp(b.bottom, 0.0f, screen.y) - std::clamp(b.top, 0.0f, screen.y);
  return width * height * (item.opaque ? 1 : kBlendCost);
}

void drawItems(SDL_Renderer* renderer, const DrawList& list, std::size_t first, std::size_t last) {
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  std::optional<SDL_Rect> clip;
  for (std::size_t i = first; i < last && i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (!sameClip(item.clip, clip)) {
      clip = item.clip;
      SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
    }
    const SDL_BlendMode blend = item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (item.texture) SDL_SetTextureBlendMode(item.texture, blend);
    else SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_RenderGeometry(renderer, item.texture, item.vertices.data(), 4, kIndices.data(), 6);
  }
  if (clip) SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace eng::sdl
