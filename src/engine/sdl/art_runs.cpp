/*
 * Runs are built in two stages. Equal neighbours merge into a pending stretch, which settles as a
 * single-colour run when long and as literals when short; flushing then cuts the collected
 * literals into Skip, Copy and Blend runs. Ending a row forces both stages, so no run crosses
 * rows. Reading expands each row's runs back into pixels.
 */
#include "engine/sdl/art_runs.h"

#include "engine/sdl/pixel_rows.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace eng::sdl {
namespace {

std::uint8_t alphaOf(std::uint32_t pixel) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &pixel, sizeof bytes);
  return bytes[3];
}

std::uint32_t redAndBlueSwapped(std::uint32_t pixel) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &pixel, sizeof bytes);
  std::swap(bytes[0], bytes[2]);
  std::memcpy(&pixel, bytes, sizeof pixel);
  return pixel;
}

ArtRun::Kind colourKind(std::uint32_t pixel) {
  const std::uint8_t alpha = alphaOf(pixel);
  return alpha == 0 ? ArtRun::Kind::Clear : alpha == 255 ? ArtRun::Kind::Fill : ArtRun::Kind::Tint;
}

}  // namespace

std::size_t ArtRuns::bytes() const {
  return runs.capacity() * sizeof(ArtRun) + (rowStarts.capacity() + literals.capacity()) * sizeof(std::uint32_t) +
         (middleLeft.capacity() + middleRight.capacity()) * sizeof(int);
}

void ArtRuns::putIn(PixelOrder to) {
  if (to == order) return;
  order = to;
  for (std::uint32_t& pixel : literals) pixel = redAndBlueSwapped(pixel);
  // A literal run's value is an index into literals, not a colour; swapping its bytes would point
  // it at the wrong pixels.
  for (ArtRun& run : runs)
    if (!run.literal()) run.value = redAndBlueSwapped(run.value);
}

SurfacePtr ArtRuns::toSurface() const {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, formatOf(order)));
  if (!surface) return nullptr;
  // SDL may pad rows, so each one is found by the pitch and not by the width.
  for (int y = 0; y < height; ++y)
    rowInto(y, reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch));
  return surface;
}

void ArtRuns::rowInto(int y, std::uint32_t* row) const {
  for (std::uint32_t i = rowStarts[static_cast<std::size_t>(y)]; i < rowStarts[static_cast<std::size_t>(y) + 1]; ++i) {
    const ArtRun& run = runs[i];
    if (run.literal()) std::memcpy(row + run.x, literals.data() + run.value, run.length * sizeof(std::uint32_t));
    else fillWith(row + run.x, run.length, run.value);
  }
}

ArtRunsBuilder::ArtRunsBuilder(int width, int height) {
  // Runs store x and length in 16 bits, hence the width limit. An invalid builder has no rowStarts
  // entry, so check valid() before endRow, which reads the last one.
  valid_ = width > 0 && height > 0 && width <= UINT16_MAX;
  if (!valid_) return;
  art_.width = width;
  art_.height = height;
  art_.rowStarts.reserve(static_cast<std::size_t>(height) + 1);
  art_.rowStarts.push_back(0);
  art_.middleLeft.reserve(static_cast<std::size_t>(height));
  art_.middleRight.reserve(static_cast<std::size_t>(height));
}

void ArtRunsBuilder::add(std::uint32_t pixel, int count) {
  if (count <= 0) return;
  // Equal pixels join across calls: 10 and then 8 of one colour become a stretch of 18, long
  // enough for a run of its own.
  if (pendingCount_ > 0 && pixel == pending_) {
    pendingCount_ += count;
    return;
  }
  settle();
  pending_ = pixel;
  pendingCount_ = count;
}

void ArtRunsBuilder::addPixels(const std::uint32_t* pixels, int count) {
  for (int i = 0; i < count;) {
    int end = i + 1;
    while (end < count && pixels[end] == pixels[i]) ++end;
    add(pixels[i], end - i);
    i = end;
  }
}

void ArtRunsBuilder::settle() {
  if (pendingCount_ == 0) return;
  if (pendingCount_ >= kShortestRun) {
    // Earlier literals lie to the left, so they must become runs first to keep the row's runs in
    // order.
    flushLiterals();
    push(colourKind(pending_), x_, pendingCount_, pending_);
    x_ += pendingCount_;
    literalX_ = x_;
  } else {
    art_.literals.insert(art_.literals.end(), static_cast<std::size_t>(pendingCount_), pending_);
    x_ += pendingCount_;
  }
  pendingCount_ = 0;
}

void ArtRunsBuilder::flushLiterals() {
  // The old rule for soft art: opaque stretches worth a copy are copied, clear ones skipped,
  // and the rest blended, short opaque and clear stretches inside it included.
  const std::uint32_t* p = art_.literals.data() + literalAt_;
  const int n = x_ - literalX_;
  const auto opaqueUntil = [&](int i) {
    while (i < n && alphaOf(p[i]) == 255) ++i;
    return i;
  };
  const auto clearUntil = [&](int i) {
    while (i < n && alphaOf(p[i]) == 0) ++i;
    return i;
  };
  for (int i = 0; i < n;) {
    const auto at = static_cast<std::uint32_t>(literalAt_ + static_cast<std::size_t>(i));
    if (alphaOf(p[i]) == 0) {
      const int end = clearUntil(i);
      push(ArtRun::Kind::Skip, literalX_ + i, end - i, at);
      i = end;
      continue;
    }
    const int opaqueEnd = opaqueUntil(i);
    // A short opaque stretch is still copied when clear pixels or the end follow; before a
    // translucent pixel it joins the blend.
    if (opaqueEnd > i && (opaqueEnd - i >= kShortestRun || opaqueEnd == n || alphaOf(p[opaqueEnd]) == 0)) {
      push(ArtRun::Kind::Copy, literalX_ + i, opaqueEnd - i, at);
      i = opaqueEnd;
      continue;
    }
    int end = i;
    while (end < n) {
      const std::uint8_t a = alphaOf(p[end]);
      if (a == 255) {
        const int stretch = opaqueUntil(end);
        if (stretch - end >= kShortestRun) break;
        end = stretch;
      } else if (a == 0) {
        const int stretch = clearUntil(end);
        // Clear pixels at the end stay out of the blend: 3 translucent, 5 opaque, 4 translucent
        // and 6 clear literals give a Blend of 12 and a Skip of 6.
        if (stretch - end >= kShortestRun || stretch == n) break;
        end = stretch;
      } else {
        ++end;
      }
    }
    end = std::max(end, i + 1);
    push(ArtRun::Kind::Blend, literalX_ + i, end - i, at);
    i = end;
  }
  literalX_ = x_;
  literalAt_ = art_.literals.size();
}

void ArtRunsBuilder::push(ArtRun::Kind kind, int x, int length, std::uint32_t value) {
  art_.runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(length), kind, value});
  if (!art_.runs.back().opaque()) art_.opaque = false;
}

void ArtRunsBuilder::endRow() {
  settle();
  flushLiterals();
  const std::uint32_t first = art_.rowStarts.back(), last = static_cast<std::uint32_t>(art_.runs.size());
  const int middle = art_.width / 2;
  int left = 0, right = 0;
  for (std::uint32_t i = first; i < last; ++i) {
    const ArtRun& run = art_.runs[i];
    // The first run ending past the middle holds the middle column: at width 100 a run over 40 to
    // 49 is passed, and the one starting at 50 is taken.
    if (run.x + run.length <= middle) continue;
    if (run.opaque()) {
      std::uint32_t from = i, to = i;
      while (from > first && art_.runs[from - 1].opaque()) --from;
      while (to + 1 < last && art_.runs[to + 1].opaque()) ++to;
      left = art_.runs[from].x;
      right = art_.runs[to].x + art_.runs[to].length;
    }
    break;
  }
  art_.middleLeft.push_back(left);
  art_.middleRight.push_back(right);
  // This row's end is the next row's start, which is why the constructor put in a 0.
  art_.rowStarts.push_back(last);
  x_ = 0;
  literalX_ = 0;
  literalAt_ = art_.literals.size();
}

ArtRuns ArtRunsBuilder::finish() {
  ArtRuns art = std::move(art_);
  art_ = {};
  valid_ = false;
  return art;
}

}  // namespace eng::sdl
