#include "engine/sdl/draw_items.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/sdl/pixel_rows.h"

namespace eng::sdl {
namespace {

// Covers smaller than this hide too little to be worth subtracting.
constexpr long kSmallestCover = 64 * 64;
// An item cut into more pieces than this is drawn in the pieces it has (drawing more is safe).
constexpr std::size_t kMostPieces = 16;

struct Occluder {
  std::size_t index;
  SDL_Rect rect;
};

// Drawn with its texture one to one, the right way round: a copy.
bool copiedOneToOne(const DrawItem& item) {
  if (!upright(item) || item.resampled) return false;
  const SDL_Vertex& first = item.vertices[0];
  const SDL_Vertex& third = item.vertices[2];
  return first.tex_coord.x == 0 && first.tex_coord.y == 0 && third.tex_coord.x == 1 && third.tex_coord.y == 1 &&
         first.position.x < third.position.x && first.position.y < third.position.y;
}

// The part of an upright quad's raster it shows (in the raster's pixels, mirrored when right is
// before left or bottom above top); nothing when its corners map to the raster turned.
std::optional<SDL_FRect> stretchedFrom(const DrawItem& item) {
  if (!item.spans || !upright(item)) return std::nullopt;
  const SDL_Rect box = pixelBounds(item);
  const auto at = [&](float x, float y) -> const SDL_Vertex* {
    for (const SDL_Vertex& v : item.vertices)
      if (v.position.x == x && v.position.y == y) return &v;
    return nullptr;
  };
  const float left = static_cast<float>(box.x), top = static_cast<float>(box.y);
  const float right = left + static_cast<float>(box.w), bottom = top + static_cast<float>(box.h);
  const SDL_Vertex *topLeft = at(left, top), *topRight = at(right, top), *bottomLeft = at(left, bottom);
  const SDL_Vertex* bottomRight = at(right, bottom);
  if (!topLeft || !topRight || !bottomLeft || !bottomRight) return std::nullopt;
  if (topLeft->tex_coord.y != topRight->tex_coord.y || topLeft->tex_coord.x != bottomLeft->tex_coord.x ||
      bottomRight->tex_coord.x != topRight->tex_coord.x || bottomRight->tex_coord.y != bottomLeft->tex_coord.y)
    return std::nullopt;
  const float w = static_cast<float>(item.spans->width()), h = static_cast<float>(item.spans->height());
  return SDL_FRect{topLeft->tex_coord.x * w, topLeft->tex_coord.y * h, (bottomRight->tex_coord.x - topLeft->tex_coord.x) * w,
                   (bottomRight->tex_coord.y - topLeft->tex_coord.y) * h};
}

// Drawn by the painter itself rather than by SDL.
bool drawnStraight(const DrawTarget& target, const DrawItem& item) {
  if (!target.pixels || !upright(item)) return false;
  if (!item.texture && !item.spans) return true;
  return item.spans && (copiedOneToOne(item) || stretchedFrom(item));
}

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// The pieces of `pieces` outside `hole`; false when there would be more than `most`.
bool subtract(std::vector<SDL_Rect>& pieces, const SDL_Rect& hole, std::size_t most = kMostPieces) {
  std::vector<SDL_Rect> left;
  for (const SDL_Rect& piece : pieces) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&piece, &hole, &both)) {
      left.push_back(piece);
      continue;
    }
    const int right = piece.x + piece.w, bottom = piece.y + piece.h;
    if (both.y > piece.y) left.push_back({piece.x, piece.y, piece.w, both.y - piece.y});
    if (both.y + both.h < bottom) left.push_back({piece.x, both.y + both.h, piece.w, bottom - both.y - both.h});
    if (both.x > piece.x) left.push_back({piece.x, both.y, both.x - piece.x, both.h});
    if (both.x + both.w < right) left.push_back({both.x + both.w, both.y, right - both.x - both.w, both.h});
  }
  if (left.size() > most) return false;
  pieces = std::move(left);
  return true;
}

// The part of the target an item may draw on, if any.
std::optional<SDL_Rect> visibleBox(const DrawItem& item, const SDL_Rect* region) {
  SDL_Rect visible = pixelBounds(item);
  if (item.clip && !SDL_IntersectRect(&visible, &*item.clip, &visible)) return std::nullopt;
  if (region && !SDL_IntersectRect(&visible, region, &visible)) return std::nullopt;
  return visible;
}

// A plain translucent rectangle (`veil`, the dark one behind a popup) laid on with the art
// beneath it instead of over it: inside `areas`, opaque art kept as runs (`base`) and the art
// drawn straight over it up to the veil are drawn veiled (a run of one colour veiled once),
// and the veil itself is not drawn there.
struct Fold {
  std::size_t base, veil;
  std::vector<SDL_Rect> areas;
};

bool plainVeil(const DrawItem& item) {
  return !item.texture && !item.spans && !item.opaque && upright(item) && item.vertices[0].color.a > 0;
}

// Drawn straight as a one-to-one copy of runs, which can take a veil.
bool veilable(const DrawItem& item) { return item.spans && copiedOneToOne(item); }

std::vector<Fold> plannedFolds(const DrawTarget& target, const DrawList& list, std::size_t first, std::size_t last,
                               const SDL_Rect* region) {
  std::vector<Fold> folds;
  if (!target.pixels) return folds;
  for (std::size_t v = first; v < last; ++v) {
    const DrawItem& veil = list.items[v];
    const auto over = plainVeil(veil) ? visibleBox(veil, region) : std::nullopt;
    if (!over) continue;
    // The opaque art under the most of it, above any fold already planned.
    const std::size_t from = folds.empty() ? first : folds.back().veil + 1;
    std::size_t base = v;
    SDL_Rect common{0, 0, 0, 0};
    for (std::size_t i = from; i < v; ++i) {
      const DrawItem& item = list.items[i];
      if (!veilable(item) || !item.spans->opaque() || item.vertices[0].color.a != 255) continue;
      const auto under = visibleBox(item, region);
      SDL_Rect both;
      if (under && SDL_IntersectRect(&*under, &*over, &both) && area(both) >= kSmallestCover && area(both) >= area(common)) {
        base = i;
        common = both;
      }
    }
    if (base == v) continue;
    std::vector<SDL_Rect> areas{common};
    bool fits = true;
    for (std::size_t k = base + 1; k < v && fits && !areas.empty(); ++k)
      if (const auto box = veilable(list.items[k]) ? std::nullopt : visibleBox(list.items[k], region);
          box && SDL_HasIntersection(&*box, &common))
        fits = subtract(areas, *box);
    if (fits && !areas.empty()) folds.push_back({base, v, std::move(areas)});
  }
  return folds;
}

void drawStraight(const DrawTarget& target, const DrawItem& item, const SDL_Rect& box, const SDL_Rect& piece,
                  SDL_Color rgba) {
  SDL_Surface* surface = target.pixels;
  const SDL_Color colour = inOrder(rgba, target.order);
  if (item.spans && copiedOneToOne(item)) {
    item.spans->draw(surface, box.x, box.y, piece, colour);
    return;
  }
  if (item.spans) {
    if (const auto source = stretchedFrom(item)) item.spans->drawStretched(surface, box, *source, piece, colour);
    return;
  }
  SDL_Rect inside;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&piece, &whole, &inside)) return;
  for (int y = inside.y; y < inside.y + inside.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + inside.x;
    if (item.opaque) fillPixels(row, inside.w, colour);
    else blendColour(row, inside.w, colour);
  }
}

class SdlClip {
 public:
  explicit SdlClip(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlClip() {
    if (clip_) SDL_RenderSetClipRect(renderer_, nullptr);
  }
  void set(const std::optional<SDL_Rect>& clip) {
    if (sameClip(clip, clip_)) return;
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  }

 private:
  SDL_Renderer* renderer_;
  std::optional<SDL_Rect> clip_;
};

void drawThroughSdl(const DrawTarget& target, const DrawItem& item, SdlClip& clip, const std::optional<SDL_Rect>& within) {
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  clip.set(within);
  SDL_Texture* texture = item.texture ? item.texture : item.spans ? item.spans->texture(target.renderer) : nullptr;
  if (!texture && item.spans) return;  // said when the raster was made; nothing to draw it with
  if (!texture && !item.opaque && upright(item) && target.strips &&
      target.strips->fill(target.renderer, pixelBounds(item), item.vertices[0].color))
    return;
  const SDL_BlendMode blend = item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (texture) SDL_SetTextureBlendMode(texture, blend);
  else SDL_SetRenderDrawBlendMode(target.renderer, blend);
  SDL_RenderGeometry(target.renderer, texture, item.vertices.data(), 4, kIndices.data(), 6);
}

}  // namespace

std::optional<SDL_Rect> opaqueCover(const DrawItem& item) {
  if (!upright(item) || item.resampled) return std::nullopt;
  SDL_Rect cover = pixelBounds(item);
  if (!item.opaque) {
    if (!item.spans || !copiedOneToOne(item) || item.vertices[0].color.a != 255) return std::nullopt;
    const SDL_Rect& core = item.spans->core();
    cover = {cover.x + core.x, cover.y + core.y, core.w, core.h};
  }
  if (item.clip && !SDL_IntersectRect(&cover, &*item.clip, &cover)) return std::nullopt;
  if (area(cover) < kSmallestCover) return std::nullopt;
  return cover;
}

void fillBackground(const DrawTarget& target, const DrawList& list, std::size_t first, std::size_t last, const SDL_Rect& area) {
  std::vector<SDL_Rect> pieces{area};
  for (std::size_t i = first; i < last && i < list.items.size() && !pieces.empty(); ++i)
    if (const auto cover = opaqueCover(list.items[i]); cover && !subtract(pieces, *cover)) {
      pieces.assign(1, area);  // too ragged to cut: all of it
      break;
    }
  DrawItem fill;
  fill.opaque = true;
  const SDL_Color colour{list.background.r, list.background.g, list.background.b, 255};
  if (target.pixels) {
    SDL_RenderFlush(target.renderer);
    for (const SDL_Rect& piece : pieces) drawStraight(target, fill, piece, piece, colour);
    return;
  }
  SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target.renderer, colour.r, colour.g, colour.b, 255);
  for (const SDL_Rect& piece : pieces) SDL_RenderFillRect(target.renderer, &piece);
}

void drawItems(const DrawTarget& target, const DrawList& list, std::size_t first, std::size_t last, const SDL_Rect* region) {
  last = std::min(last, list.items.size());
  std::vector<Occluder> occluders;
  for (std::size_t i = first; i < last; ++i)
    if (const auto cover = opaqueCover(list.items[i])) occluders.push_back({i, *cover});

  const std::vector<Fold> folds = plannedFolds(target, list, first, last, region);

  SdlClip clip(target.renderer);
  bool sdlPending = true;  // what was queued before
  std::vector<SDL_Rect> pieces, unveiled;
  for (std::size_t i = first; i < last; ++i) {
    const DrawItem& item = list.items[i];
    const SDL_Rect box = pixelBounds(item);
    const auto visible = visibleBox(item, region);
    if (!visible) continue;
    pieces.assign(1, *visible);
    // Where the veil was laid on with the art it is not drawn again (all of it cut away, so no
    // limit on the pieces).
    const auto fold = std::find_if(folds.begin(), folds.end(), [i](const Fold& f) { return f.base <= i && i <= f.veil; });
    const bool veiled = fold != folds.end() && i < fold->veil && veilable(item);
    if (fold != folds.end() && i == fold->veil)
      for (const SDL_Rect& area : fold->areas) subtract(pieces, area, SIZE_MAX);
    for (const Occluder& over : occluders)
      if (over.index > i && SDL_HasIntersection(&over.rect, &*visible) && !subtract(pieces, over.rect)) break;
    if (pieces.empty()) continue;  // hidden under opaque art

    if (drawnStraight(target, item)) {
      if (sdlPending) SDL_RenderFlush(target.renderer);
      sdlPending = false;
      const SDL_Color colour = item.vertices[0].color;
      if (!veiled) {
        for (const SDL_Rect& piece : pieces) drawStraight(target, item, box, piece, colour);
        continue;
      }
      const SDL_Color veil = inOrder(list.items[fold->veil].vertices[0].color, target.order);
      for (const SDL_Rect& piece : pieces) {
        unveiled.assign(1, piece);
        for (const SDL_Rect& area : fold->areas) {
          SDL_Rect both;
          if (!SDL_IntersectRect(&piece, &area, &both)) continue;
          item.spans->draw(target.pixels, box.x, box.y, both, inOrder(colour, target.order), &veil);
          subtract(unveiled, area, SIZE_MAX);
        }
        for (const SDL_Rect& rest : unveiled) drawStraight(target, item, box, rest, colour);
      }
      continue;
    }
    sdlPending = true;
    const bool whole = pieces.size() == 1 && SDL_RectEquals(&pieces[0], &*visible);
    if (whole || !copiedOneToOne(item)) {
      // SDL samples a resampled or turned quad a little differently when a clip cuts it.
      std::optional<SDL_Rect> within = item.clip;
      if (region) within = *visible;
      drawThroughSdl(target, item, clip, within);
      continue;
    }
    for (const SDL_Rect& piece : pieces) drawThroughSdl(target, item, clip, piece);
  }
  if (sdlPending && target.pixels) SDL_RenderFlush(target.renderer);
}

}  // namespace eng::sdl
