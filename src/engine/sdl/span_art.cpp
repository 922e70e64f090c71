#include "engine/sdl/span_art.h"

#include <algorithm>
#include <cstring>

#include "engine/sdl/pixel_rows.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {
namespace {

// Opaque stretches shorter than this inside a soft run are blended with it: a run costs more
// than blending a few pixels that need no blending.
constexpr int kShortestCopy = 8;
// Below this many pixels art hides too little to be worth looking under.
constexpr long kSmallestCore = 64 * 64;

Uint8 alphaOf(Uint32 pixel) {
  Uint8 bytes[4];
  std::memcpy(bytes, &pixel, sizeof bytes);
  return bytes[3];
}

}  // namespace

std::unique_ptr<SpanArt> SpanArt::from(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > UINT16_MAX) return nullptr;
  SurfacePtr converted;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return nullptr;
    surface = converted.get();
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return nullptr;
  std::unique_ptr<SpanArt> art(new SpanArt);
  art->width_ = surface->w;
  art->height_ = surface->h;
  art->rowRuns_.reserve(static_cast<std::size_t>(surface->h) + 1);
  // Per row, the opaque stretch through the middle column, for the core.
  std::vector<int> left(static_cast<std::size_t>(surface->h), 0), right(static_cast<std::size_t>(surface->h), 0);
  const int middle = surface->w / 2;
  for (int y = 0; y < surface->h; ++y) {
    art->rowRuns_.push_back(static_cast<std::uint32_t>(art->runs_.size()));
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    int x = 0;
    while (x < surface->w) {
      if (alphaOf(row[x]) == 0) {
        ++x;
        continue;
      }
      // A run: opaque pixels, or soft ones with what opaque and clear stretches are too short
      // to stand alone.
      int end = x;
      const bool opaque = alphaOf(row[x]) == 255;
      if (opaque) {
        while (end < surface->w && alphaOf(row[end]) == 255) ++end;
        if (end - x < kShortestCopy && end < surface->w && alphaOf(row[end]) != 0) {
          // too short to copy on its own: part of the soft run that follows
        } else {
          if (x <= middle && middle < end) {
            left[static_cast<std::size_t>(y)] = x;
            right[static_cast<std::size_t>(y)] = end;
          }
          art->runs_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), true,
                                static_cast<std::uint32_t>(art->pixels_.size())});
          art->pixels_.insert(art->pixels_.end(), row + x, row + end);
          x = end;
          continue;
        }
      }
      end = x;
      while (end < surface->w) {
        const Uint8 a = alphaOf(row[end]);
        if (a == 255) {
          int stretch = end;
          while (stretch < surface->w && alphaOf(row[stretch]) == 255) ++stretch;
          if (stretch - end >= kShortestCopy) break;
          end = stretch;
        } else if (a == 0) {
          int stretch = end;
          while (stretch < surface->w && alphaOf(row[stretch]) == 0) ++stretch;
          if (stretch - end >= kShortestCopy || stretch == surface->w) break;
          end = stretch;
        } else {
          ++end;
        }
      }
      end = std::max(end, x + 1);
      art->runs_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), false,
                            static_cast<std::uint32_t>(art->pixels_.size())});
      art->pixels_.insert(art->pixels_.end(), row + x, row + end);
      x = end;
    }
  }
  art->rowRuns_.push_back(static_cast<std::uint32_t>(art->runs_.size()));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (static_cast<long>(surface->w) * surface->h >= kSmallestCore) art->findCore(left, right);
  return art;
}

void SpanArt::findCore(const std::vector<int>& left, const std::vector<int>& right) {
  // The rows' opaque stretches through the middle column, as a histogram on its side: the
  // widest-area band of rows, tops tried every `step` rows, bottoms at every row.
  const int rows = static_cast<int>(left.size());
  const int step = std::max(1, rows / 64);
  long best = 0;
  for (int top = 0; top < rows; top += step) {
    int l = 0, r = width_;
    for (int bottom = top; bottom < rows; ++bottom) {
      l = std::max(l, left[static_cast<std::size_t>(bottom)]);
      r = std::min(r, right[static_cast<std::size_t>(bottom)]);
      if (r <= l) break;
      const long area = static_cast<long>(r - l) * (bottom + 1 - top);
      if (area > best) {
        best = area;
        core_ = {l, top, r - l, bottom + 1 - top};
      }
    }
  }
  if (best < kSmallestCore) core_ = {0, 0, 0, 0};
}

void SpanArt::draw(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color modulate) const {
  if (modulate.a == 0) return;
  const bool copies = modulate.r == 255 && modulate.g == 255 && modulate.b == 255 && modulate.a == 255;
  const int top = std::max({y, clip.y, 0}), bottom = std::min({y + height_, clip.y + clip.h, target->h});
  const int leftEdge = std::max(clip.x, 0), rightEdge = std::min(clip.x + clip.w, target->w);
  for (int row = top; row < bottom; ++row) {
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + row * target->pitch);
    const std::size_t r = static_cast<std::size_t>(row - y);
    for (std::uint32_t i = rowRuns_[r]; i < rowRuns_[r + 1]; ++i) {
      const Run& run = runs_[i];
      const int from = std::max(x + run.x, leftEdge), to = std::min(x + run.x + run.length, rightEdge);
      if (from >= to) continue;
      const Uint32* source = pixels_.data() + run.pixel + (from - x - run.x);
      if (run.opaque && copies) std::memcpy(line + from, source, static_cast<std::size_t>(to - from) * sizeof(Uint32));
      else blendPixels(line + from, source, to - from, modulate);
    }
  }
}

}  // namespace eng::sdl
