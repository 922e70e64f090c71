/*
 * Draws a picture held as runs of like pixels straight onto a software surface, and keeps
 * by-products that make repeated drawing cheaper. A surface becomes runs row by row, and its
 * opaque rectangle is worked out at creation. One-to-one drawing walks the runs of each visible
 * row, switching to a copy with the veil worked in once enough has been drawn under it; stretched
 * drawing samples source rows rebuilt from the runs. The texture, the veiled copy and its counters
 * change inside const methods without a lock, so one object must not be drawn from two threads at
 * once.
 */
#include "engine/sdl/span_art.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/sdl/pixel_rows.h"

namespace eng::sdl {
namespace {

// Below this many pixels art hides too little to be worth looking under.
constexpr long kSmallestCore = 64 * 64;

}  // namespace

std::unique_ptr<SpanArt> SpanArt::from(SurfacePtr surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
  // The builder is fed whole 32-bit pixels, so other formats are converted first. A surface that
  // must be locked is converted too, since its pixels may not be read directly.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface)) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
  }
  ArtRunsBuilder builder(surface->w, surface->h);
  if (!builder.valid()) return nullptr;
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by the pitch, which may be more than width × 4 bytes.
    builder.addPixels(reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch),
                      surface->w);
    builder.endRow();
  }
  return from(builder.finish());
}

std::unique_ptr<SpanArt> SpanArt::from(ArtRuns runs) {
  if (runs.width <= 0 || runs.height <= 0) return nullptr;
  std::unique_ptr<SpanArt> art(new SpanArt(std::move(runs)));
  // This has to come before the row stretches are dropped, because findCore() reads them. Swapping
  // with an empty vector gives their memory back, which clear() need not do.
  if (static_cast<long>(art->width()) * art->height() >= kSmallestCore) art->findCore();
  // Only the core needed them.
  std::vector<int>().swap(art->runs_.middleLeft);
  std::vector<int>().swap(art->runs_.middleRight);
  return art;
}

std::size_t SpanArt::bytes() const {
  const std::size_t veiled =
      veiled_ ? veiled_->runs.size() * sizeof(ArtRun) + veiled_->literals.size() * sizeof(std::uint32_t) : 0;
  return runs_.bytes() + veiled;
}

void SpanArt::putIn(PixelOrder order) {
  if (order == runs_.order) return;
  runs_.putIn(order);
  // The texture and the veiled copy hold colours in the old order, so both go and are made again
  // on demand; the count towards a new veiled copy restarts too.
  texture_.reset();
  veiled_.reset();
  drawnUnderLastVeil_ = 0;
}

SDL_Texture* SpanArt::texture(SDL_Renderer* renderer) const {
  // The renderer matters just on the call that makes the texture; later calls return that same
  // one. A failure leaves texture_ empty, so the next call tries again.
  if (!texture_) {
    // SDL copies the pixels; they are not kept beside the runs.
    const SurfacePtr surface = runs_.toSurface();
    if (!surface) return nullptr;
    texture_.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture_) return nullptr;
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
  }
  return texture_.get();
}

void SpanArt::findCore() {
  // The rows' opaque stretches through the middle column, as a histogram on its side: the
  // widest-area band of rows, tops tried every `step` rows, bottoms at every row.
  const std::vector<int>& left = runs_.middleLeft;
  const std::vector<int>& right = runs_.middleRight;
  const int rows = static_cast<int>(left.size());
  // Keeps the tops tried below 128 however tall the art is: 1920 rows give a step of 30 and 64
  // tops, 100 rows a step of 1.
  const int step = std::max(1, rows / 64);
  long best = 0;
  for (int top = 0; top < rows; top += step) {
    int l = 0, r = width();
    for (int bottom = top; bottom < rows; ++bottom) {
      // A band is as wide as what its rows share: stretches 10 to 90 and 20 to 100 leave 20 to 90,
      // so these two rows have an area of 140. Further rows can narrow it but not widen it, hence
      // the stop once nothing is left.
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
  // Pixel centres lie at halves, so position 2.75 is 2.25 pixels in: pixel 2 mixed with pixel 3 at
  // weight 64. The clamp repeats the edge pixels outside the art and keeps both indices in range.
  const float at = std::clamp(position - 0.5f, 0.0f, static_cast<float>(size - 1));
  const int first = static_cast<int>(at);
  return {first, std::min(first + 1, size - 1), static_cast<unsigned>((at - static_cast<float>(first)) * 256)};
}

// a and b mixed, b weighted by w / 256, in each byte.
inline Uint32 mix(Uint32 a, Uint32 b, unsigned w) {
  const unsigned keep = 256 - w;
  // Two channels are mixed at once, each with 16 bits of room: the weights add up to 256, so a sum
  // is at most 255 × 256 and cannot carry into its neighbour. The other pair is shifted down
  // first, which leaves its result already in place.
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
  // Positions are measured from the box and not from the clipped area, so a clip cuts the picture
  // without shifting it. Art 50 wide over a box of 100 steps by 0.5, and a mirrored source simply
  // has a negative step.
  for (int x = 0; x < area.w; ++x)
    columns[static_cast<std::size_t>(x)] = sampleAt(source.x + (static_cast<float>(area.x + x - box.x) + 0.5f) * stepX, width());
  std::vector<Uint32> row(static_cast<std::size_t>(area.w));
  // The two source rows a drawn row mixes are made from the runs as they are wanted (a growing
  // popup mostly wants the rows the last drawn row did), never the whole art a second time.
  struct SourceRow {
    int y = -1;
    std::vector<Uint32> pixels;
  };
  SourceRow rows[2] = {{-1, std::vector<Uint32>(static_cast<std::size_t>(width()))},
                       {-1, std::vector<Uint32>(static_cast<std::size_t>(width()))}};
  const auto sourceRow = [&](int y, int keep) -> const Uint32* {
    for (SourceRow& held : rows)
      if (held.y == y) return held.pixels.data();
    // The buffer holding `keep`, the other row this drawn row mixes, must not be overwritten: when
    // the lower row is fetched, `upper` already points into it.
    SourceRow& free = rows[0].y == keep ? rows[1] : rows[0];
    runs_.rowInto(y, free.pixels.data());
    free.y = y;
    return free.pixels.data();
  };
  for (int y = area.y; y < area.y + area.h; ++y) {
    const Sample down = sampleAt(source.y + (static_cast<float>(y - box.y) + 0.5f) * stepY, height());
    const Uint32* upper = sourceRow(down.first, down.second);
    const Uint32* lower = sourceRow(down.second, down.first);
    for (std::size_t x = 0; x < columns.size(); ++x) {
      const Sample& across = columns[x];
      row[x] = mix(mix(upper[across.first], upper[across.second], across.weight),
                   mix(lower[across.first], lower[across.second], across.weight), down.weight);
    }
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch);
    blendPixels(line + area.x, row.data(), area.w, modulate);
  }
}

namespace {

Uint32 packed(SDL_Color colour) {
  // Going through bytes keeps the channels in memory order, so the result matches the surface's
  // pixels on machines of either endianness.
  const Uint8 bytes[4] = {colour.r, colour.g, colour.b, colour.a};
  Uint32 pixel;
  std::memcpy(&pixel, bytes, sizeof pixel);
  return pixel;
}

// `colour` under `veil`, its alpha kept: what it shows as over pixels already veiled.
SDL_Color veiledColour(SDL_Color colour, SDL_Color veil) {
  // Veiling the colour as if opaque and blending it with its own alpha over a veiled target equals
  // veiling the finished blend. With a half black veil, 200 at half alpha over 100 is 150, then
  // 75; veiled first, it is 100 over 50, again 75.
  SDL_Color shown = colourOf(blendedOver(packed({colour.r, colour.g, colour.b, 255}), veil));
  shown.a = colour.a;
  return shown;
}

// `source` scaled by `modulate` and veiled, blended over `target` (veiled already).
void blendVeiled(Uint32* target, const Uint32* source, int count, SDL_Color modulate, SDL_Color veil) {
  constexpr int kChunk = 256;
  const Uint32 alpha = packed({0, 0, 0, 255});
  const bool modulated = modulate.r != 255 || modulate.g != 255 || modulate.b != 255 || modulate.a != 255;
  Uint32 own[kChunk], veiled[kChunk];
  for (int done = 0; done < count; done += kChunk) {
    // Work goes through fixed stack buffers, so nothing is allocated per run: 600 pixels take
    // chunks of 256, 256 and 88.
    const int n = std::min(kChunk, count - done);
    for (int i = 0; i < n; ++i) own[i] = modulated ? packed(scaledColour(colourOf(source[done + i]), modulate)) : source[done + i];
    std::memcpy(veiled, own, static_cast<std::size_t>(n) * sizeof(Uint32));
    blendColour(veiled, n, veil);
    for (int i = 0; i < n; ++i) veiled[i] = (veiled[i] & ~alpha) | (own[i] & alpha);
    // `modulate` is already in these pixels, so full white is passed here; giving it again would
    // tint and fade them twice.
    blendPixels(target + done, veiled, n, {255, 255, 255, 255});
  }
}

}  // namespace

const SpanArt::Veiled* SpanArt::veiledBy(SDL_Color veil, long pixels) const {
  const Uint32 key = packed(veil);
  // A matching copy is returned before any counting. One made for another veil stays until a new
  // copy replaces it, so a short change of veil does not lose it.
  if (veiled_ && veiled_->veil == key) return veiled_.get();
  if (key != lastVeil_) {
    lastVeil_ = key;
    drawnUnderLastVeil_ = 0;
  }
  drawnUnderLastVeil_ += pixels;
  // Art of 200 × 100 drawn 12000 pixels at a time gets null at first, then its copy on the second
  // call, when 24000 passes its 20000 pixels. Until then the caller veils as it draws.
  if (drawnUnderLastVeil_ < static_cast<long>(width()) * height()) return nullptr;
  // Each run as draw() would veil it, the literals' alpha kept for what is drawn over them.
  auto made = std::make_unique<Veiled>();
  made->veil = key;
  // Values change below, but the number, order and lengths of the runs and the literal offsets do
  // not, so the original row starts serve this copy too.
  made->runs = runs_.runs;
  made->literals = runs_.literals;
  const Uint32 alpha = packed({0, 0, 0, 255});
  for (ArtRun& run : made->runs) {
    std::uint32_t* shown = run.literal() ? made->literals.data() + run.value : nullptr;
    switch (run.kind) {
      case ArtRun::Kind::Fill:
        run.value = framePixel(veiledColour(colourOf(run.value), veil));
        break;
      case ArtRun::Kind::Tint:
        run.value = packed(veiledColour(colourOf(run.value), veil));
        break;
      case ArtRun::Kind::Copy:
        blendColour(shown, run.length, veil);
        break;
      case ArtRun::Kind::Blend:
        blendColour(shown, run.length, veil);
        for (int i = 0; i < run.length; ++i) shown[i] = (shown[i] & ~alpha) | (runs_.literals[run.value + i] & alpha);
        break;
      case ArtRun::Kind::Clear:
      case ArtRun::Kind::Skip:
        break;
    }
  }
  veiled_ = std::move(made);
  return veiled_.get();
}

void SpanArt::draw(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color modulate, const SDL_Color* veil) const {
  if (modulate.a == 0) return;
  // The veiled copy is made from unmodulated colours, so it can stand in just when `modulate`
  // changes nothing; tinted or faded art is veiled while drawn.
  const bool copies = modulate.r == 255 && modulate.g == 255 && modulate.b == 255 && modulate.a == 255;
  if (veil && copies) {
    SDL_Rect drawn;
    const SDL_Rect art{x, y, width(), height()};
    const long pixels = SDL_IntersectRect(&art, &clip, &drawn) ? static_cast<long>(drawn.w) * drawn.h : 0;
    if (const Veiled* shown = veiledBy(*veil, pixels)) {
      drawRuns(target, x, y, clip, modulate, nullptr, shown);
      return;
    }
  }
  drawRuns(target, x, y, clip, modulate, veil, nullptr);
}

void SpanArt::drawRuns(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color modulate, const SDL_Color* veil,
                       const Veiled* shown) const {
  const bool copies = modulate.r == 255 && modulate.g == 255 && modulate.b == 255 && modulate.a == 255;
  const int top = std::max({y, clip.y, 0}), bottom = std::min({y + height(), clip.y + clip.h, target->h});
  const int leftEdge = std::max(clip.x, 0), rightEdge = std::min(clip.x + clip.w, target->w);
  // A background alternates between a few colours: each is veiled once, not once a run.
  struct KnownVeil {
    Uint32 from = 0;
    SDL_Color to{};
    // Tells an empty slot from one that really holds the run value 0.
    bool known = false;
  };
  std::array<KnownVeil, 16> veiled{};
  const ArtRun* runs = shown ? shown->runs.data() : runs_.runs.data();
  const std::uint32_t* literals = shown ? shown->literals.data() : runs_.literals.data();
  for (int row = top; row < bottom; ++row) {
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + row * target->pitch);
    const std::size_t r = static_cast<std::size_t>(row - y);
    // Row r's runs lie between two neighbouring entries, so rowStarts needs one entry more than
    // there are rows.
    const ArtRun* run = runs + runs_.rowStarts[r];
    const ArtRun* const end = runs + runs_.rowStarts[r + 1];
    // Cut by a clip, the row starts at the first run the clip reaches.
    if (leftEdge > x)
      run = std::upper_bound(run, end, leftEdge - x, [](int left, const ArtRun& each) { return left < each.x + each.length; });
    for (; run != end && x + run->x < rightEdge; ++run) {
      const int from = std::max(x + run->x, leftEdge), to = std::min(x + run->x + run->length, rightEdge);
      if (from >= to) continue;
      Uint32* out = line + from;
      const int count = to - from;
      // Only a literal run's value says where its pixels are.
      const Uint32* source = run->literal() ? literals + run->value + (from - x - run->x) : nullptr;
      switch (run->kind) {
        case ArtRun::Kind::Clear:
        case ArtRun::Kind::Skip:
          break;
        case ArtRun::Kind::Fill:
          // The prebuilt veiled runs come this way too, as draw() passes them with no veil and a
          // full `modulate`. A tinted or veiled fill goes on to the Tint case, since its colour
          // must be worked out first.
          if (copies && !veil) {
            fillWith(out, count, run->value);
            break;
          }
          [[fallthrough]];
        case ArtRun::Kind::Tint: {
          const SDL_Color colour = copies ? colourOf(run->value) : scaledColour(colourOf(run->value), modulate);
          if (!veil) {
            blendColour(out, count, colour);
            break;
          }
          // The multiplication spreads similar colours, and the top four bits pick one of the 16
          // slots. Two colours may share a slot, so `from` is compared and a mismatch works the
          // colour out again. `modulate` and `veil` are fixed for the call, which is why the run's
          // value is key enough.
          KnownVeil& known = veiled[(run->value * 2654435761u) >> 28];
          if (!known.known || known.from != run->value) known = {run->value, veiledColour(colour, *veil), true};
          if (known.to.a == 255) fillWith(out, count, framePixel(known.to));
          else blendColour(out, count, known.to);
          break;
        }
        case ArtRun::Kind::Copy:
          if (copies) {
            if (veil) blendColourOver(out, source, count, *veil);
            else std::memcpy(out, source, static_cast<std::size_t>(count) * sizeof(Uint32));
            break;
          }
          [[fallthrough]];
        case ArtRun::Kind::Blend:
          if (veil) blendVeiled(out, source, count, modulate, *veil);
          else blendPixels(out, source, count, modulate);
          break;
      }
    }
  }
}

}  // namespace eng::sdl
