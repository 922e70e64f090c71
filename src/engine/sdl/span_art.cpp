#include "engine/sdl/span_art.h"

#include <algorithm>
#include <cstring>

#include "engine/sdl/pixel_rows.h"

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

std::unique_ptr<SpanArt> SpanArt::from(SurfacePtr surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > UINT16_MAX) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface)) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
  }
  std::unique_ptr<SpanArt> art(new SpanArt);
  const int width = surface->w, height = surface->h;
  art->width_ = width;
  art->height_ = height;
  art->rowRuns_.reserve(static_cast<std::size_t>(height) + 1);
  // Per row, the opaque stretch through the middle column, for the core.
  std::vector<int> left(static_cast<std::size_t>(height), 0), right(static_cast<std::size_t>(height), 0);
  const int middle = width / 2;
  bool allOpaque = true;
  const auto opaqueUntil = [&](const Uint32* row, int x) {
    while (x < width && alphaOf(row[x]) == 255) ++x;
    return x;
  };
  const auto clearUntil = [&](const Uint32* row, int x) {
    while (x < width && alphaOf(row[x]) == 0) ++x;
    return x;
  };
  for (int y = 0; y < height; ++y) {
    art->rowRuns_.push_back(static_cast<std::uint32_t>(art->runs_.size()));
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    int x = 0;
    while (x < width) {
      if (alphaOf(row[x]) == 0) {
        x = clearUntil(row, x);
        continue;
      }
      // An opaque run, unless too short to stand alone before soft pixels: then it is part of
      // the soft run, which also takes in short opaque and clear stretches.
      const int opaqueEnd = opaqueUntil(row, x);
      if (opaqueEnd > x && (opaqueEnd - x >= kShortestCopy || opaqueEnd == width || alphaOf(row[opaqueEnd]) == 0)) {
        if (x <= middle && middle < opaqueEnd) {
          left[static_cast<std::size_t>(y)] = x;
          right[static_cast<std::size_t>(y)] = opaqueEnd;
        }
        art->runs_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(opaqueEnd - x), true});
        x = opaqueEnd;
        continue;
      }
      int end = x;
      while (end < width) {
        const Uint8 a = alphaOf(row[end]);
        if (a == 255) {
          const int stretch = opaqueUntil(row, end);
          if (stretch - end >= kShortestCopy) break;
          end = stretch;
        } else if (a == 0) {
          const int stretch = clearUntil(row, end);
          if (stretch - end >= kShortestCopy || stretch == width) break;
          end = stretch;
        } else {
          ++end;
        }
      }
      end = std::max(end, x + 1);
      art->runs_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), false});
      x = end;
    }
    const std::uint32_t first = art->rowRuns_.back();
    allOpaque = allOpaque && art->runs_.size() == first + 1 && art->runs_[first].opaque && art->runs_[first].length == width;
  }
  art->rowRuns_.push_back(static_cast<std::uint32_t>(art->runs_.size()));
  art->opaque_ = allOpaque;
  if (static_cast<long>(width) * height >= kSmallestCore) art->findCore(left, right);
  art->pixels_ = std::move(surface);
  return art;
}

std::size_t SpanArt::bytes() const {
  return static_cast<std::size_t>(pixels_->pitch) * static_cast<std::size_t>(height_) + runs_.size() * sizeof(Run) +
         rowRuns_.size() * sizeof(std::uint32_t);
}

SDL_Texture* SpanArt::texture(SDL_Renderer* renderer) const {
  if (!texture_) {
    texture_.reset(SDL_CreateTextureFromSurface(renderer, pixels_.get()));
    if (!texture_) return nullptr;
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
  }
  return texture_.get();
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

namespace {

// Where a target pixel's centre falls in the source, as a pixel and a 1/256 weight of the next.
struct Sample {
  int first, second;
  unsigned weight;
};

Sample sampleAt(float position, int size) {
  const float at = std::clamp(position - 0.5f, 0.0f, static_cast<float>(size - 1));
  const int first = static_cast<int>(at);
  return {first, std::min(first + 1, size - 1), static_cast<unsigned>((at - static_cast<float>(first)) * 256)};
}

// a and b mixed, b weighted by w / 256, in each byte.
inline Uint32 mix(Uint32 a, Uint32 b, unsigned w) {
  const unsigned keep = 256 - w;
  const Uint32 rb = ((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * w) >> 8 & 0x00ff00ffu;
  const Uint32 ga = (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
  return rb | ga;
}

}  // namespace

void SpanArt::drawStretched(SDL_Surface* target, const SDL_Rect& box, const SDL_FRect& source, const SDL_Rect& clip,
                            SDL_Color modulate) const {
  if (modulate.a == 0 || box.w <= 0 || box.h <= 0) return;
  SDL_Rect area;
  const SDL_Rect whole{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&box, &clip, &area) || !SDL_IntersectRect(&area, &whole, &area)) return;
  const float stepX = source.w / static_cast<float>(box.w), stepY = source.h / static_cast<float>(box.h);
  std::vector<Sample> columns(static_cast<std::size_t>(area.w));
  for (int x = 0; x < area.w; ++x)
    columns[static_cast<std::size_t>(x)] = sampleAt(source.x + (static_cast<float>(area.x + x - box.x) + 0.5f) * stepX, width_);
  std::vector<Uint32> row(static_cast<std::size_t>(area.w));
  const auto sourceRow = [this](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels_->pixels) + static_cast<std::ptrdiff_t>(y) * pixels_->pitch);
  };
  for (int y = area.y; y < area.y + area.h; ++y) {
    const Sample down = sampleAt(source.y + (static_cast<float>(y - box.y) + 0.5f) * stepY, height_);
    const Uint32 *upper = sourceRow(down.first), *lower = sourceRow(down.second);
    for (std::size_t x = 0; x < columns.size(); ++x) {
      const Sample& across = columns[x];
      row[x] = mix(mix(upper[across.first], upper[across.second], across.weight),
                   mix(lower[across.first], lower[across.second], across.weight), down.weight);
    }
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch);
    blendPixels(line + area.x, row.data(), area.w, modulate);
  }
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
      const Uint32* source =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels_->pixels) + r * static_cast<std::size_t>(pixels_->pitch)) +
          (from - x);
      if (run.opaque && copies) std::memcpy(line + from, source, static_cast<std::size_t>(to - from) * sizeof(Uint32));
      else blendPixels(line + from, source, to - from, modulate);
    }
  }
}

}  // namespace eng::sdl
