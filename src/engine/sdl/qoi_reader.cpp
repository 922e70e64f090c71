/*
 * Turns QOI bytes back into pixels in three shapes: a whole surface, runs, or a surface of half
 * the size. The three public decoders check the header before they allocate for the picture, then
 * hand decodeStretches two callbacks, one taking stretches of equal pixels and one closing each
 * row. The loop alone knows the format; the callbacks alone know where pixels go. A failure at any
 * point fills `why` and returns an empty result, even when part of the picture was already
 * decoded.
 */
#include "engine/sdl/qoi_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace eng::sdl {
namespace {

// Four bytes of "qoif", four each for width and height, then one for channels and one for colour
// space; the last two are not looked at.
constexpr std::size_t kHeaderBytes = 14;
constexpr std::array<std::uint8_t, 8> kEnd{0, 0, 0, 0, 0, 0, 0, 1};
constexpr std::uint8_t kOpRgb = 0xfe, kOpRgba = 0xff;
constexpr std::uint8_t kMask = 0xc0, kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80;

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The slot of a pixel in the table of seen ones. It must stay the same sum as the writer's, or
// index codes fetch other colours. Opaque black gives 255 * 11 = 2805, slot 53.
int hashOf(Pixel p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

std::uint32_t bigEndian(const std::uint8_t* at) {
  return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}


// Whether `bytes` start as a QOI file of width × height and are no longer than one can be.
bool headerFits(std::span<const std::uint8_t> bytes, int width, int height, std::string& why) {
  // This minimum also lets the sizes at bytes 4 and 8 be read, and keeps the subtraction of the
  // end marker in decodeStretches from wrapping.
  if (bytes.size() < kHeaderBytes + kEnd.size() || std::memcmp(bytes.data(), "qoif", 4) != 0) {
    why = "not a QOI file";
    return false;
  }
  const std::uint32_t fileWidth = bigEndian(bytes.data() + 4), fileHeight = bigEndian(bytes.data() + 8);
  // The sign is tested before the casts: -1 would become 4294967295 and could equal a header's
  // value.
  if (width <= 0 || height <= 0 || fileWidth != static_cast<std::uint32_t>(width) || fileHeight != static_cast<std::uint32_t>(height)) {
    why = "its header says " + std::to_string(fileWidth) + " x " + std::to_string(fileHeight) + ", not " +
          std::to_string(width) + " x " + std::to_string(height);
    return false;
  }
  if (bytes.size() > maxQoiBytes(width, height)) {
    why = "it is longer than such a picture can be";
    return false;
  }
  return true;
}

// Copied byte by byte rather than shifted together, so the word stored into an RGBA32 row has r
// first in memory on any byte order.
std::uint32_t wordOf(Pixel p) {
  std::uint32_t word;
  std::memcpy(&word, &p, sizeof word);
  return word;
}

// Decodes `bytes` as stretches of equal pixels, each inside one row: `take(pixel, count)` for
// each (the pixel RGBA32, as the bytes lie in memory), `endRow(y)` after each row; false with
// `why` when they are not a whole picture of width × height.
template <class Take, class EndRow>
bool decodeStretches(std::span<const std::uint8_t> bytes, int width, int height, std::string& why, Take take, EndRow endRow) {
  if (!headerFits(bytes, width, height, why)) return false;
  static_assert(sizeof(Pixel) == 4);
  std::array<Pixel, 64> seen{};
  // The table starts as transparent black, while the pixel before the first, `p` below, starts as
  // opaque black; the writer starts from the same two states.
  for (Pixel& p : seen) p.a = 0;
  Pixel p;
  const std::size_t dataEnd = bytes.size() - kEnd.size();
  std::size_t at = kHeaderBytes;
  int x = 0, y = 0;
  const auto shortOf = [&why] {
    why = "its pixels stop short";
    return false;
  };
  while (y < height) {
    if (at >= dataEnd) return shortOf();
    const std::uint8_t op = bytes[at++];
    int count = 1;
    // Each code's operands must lie before the end marker too.
    if (op == kOpRgb || op == kOpRgba) {
      // These two codes share their top bits with runs, so they are tested first; read as runs
      // they would mean 63 and 64 pixels.
      const std::size_t n = op == kOpRgb ? 3 : 4;
      if (at + n > dataEnd) return shortOf();
      p.r = bytes[at];
      p.g = bytes[at + 1];
      p.b = bytes[at + 2];
      // The three-colour code leaves alpha as it was in the pixel before.
      if (op == kOpRgba) p.a = bytes[at + 3];
      at += n;
    } else if ((op & kMask) == kOpIndex) {
      // The tag bits are zero here, so the code itself is the slot, 0 to 63.
      p = seen[op];
    } else if ((op & kMask) == kOpDiff) {
      // Each two-bit field holds a difference of -2 to 1, stored plus 2. The cast wraps it round a
      // byte: 1 with a difference of -2 becomes 255.
      p.r = static_cast<std::uint8_t>(p.r + ((op >> 4) & 3) - 2);
      p.g = static_cast<std::uint8_t>(p.g + ((op >> 2) & 3) - 2);
      p.b = static_cast<std::uint8_t>(p.b + (op & 3) - 2);
    } else if ((op & kMask) == kOpLuma) {
      if (at + 1 > dataEnd) return shortOf();
      // Green's difference is stored plus 32, red's and blue's relative to green's plus 8. Bytes
      // 0xa5 0x97 give green 5, red 5 - 8 + 9 = 6 and blue 5 - 8 + 7 = 4.
      const int dg = (op & 0x3f) - 32, second = bytes[at++];
      p.r = static_cast<std::uint8_t>(p.r + dg - 8 + ((second >> 4) & 0x0f));
      p.g = static_cast<std::uint8_t>(p.g + dg);
      p.b = static_cast<std::uint8_t>(p.b + dg - 8 + (second & 0x0f));
    } else {
      count = (op & 0x3f) + 1;  // the last pixel again
    }
    seen[hashOf(p)] = p;
    const std::uint32_t word = wordOf(p);
    while (count > 0) {
      // A run may claim more pixels than the picture has left; stopping here keeps `take` from
      // writing past the last row.
      if (y == height) {
        why = "it does not end where its pixels do";
        return false;
      }
      // A run that crosses a row's end is split: at x = 7 of width 10, a run of 8 becomes 3
      // pixels, endRow, then 5.
      const int n = std::min(count, width - x);
      take(word, n);
      count -= n;
      x += n;
      if (x == width) {
        endRow(y++);
        x = 0;
      }
    }
  }
  // All pixels are there, but bytes left over before the marker, or a wrong marker, still refuse
  // the file.
  if (at != dataEnd || std::memcmp(bytes.data() + dataEnd, kEnd.data(), kEnd.size()) != 0) {
    why = "it does not end where its pixels do";
    return false;
  }
  return true;
}

SurfacePtr makeRaster(int width, int height, std::string& why) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) why = SDL_GetError();
  return surface;
}

}  // namespace

std::uintmax_t maxQoiBytes(int width, int height) {
  // Five bytes is the longest code, a full RGBA pixel, so 2 x 2 gives 14 + 20 + 8 = 42. The sides
  // are widened before they are multiplied.
  if (width <= 0 || height <= 0) return 0;
  return kHeaderBytes + static_cast<std::uintmax_t>(width) * static_cast<std::uintmax_t>(height) * 5 + kEnd.size();
}

SurfacePtr decodeQoi(std::span<const std::uint8_t> bytes, int width, int height, std::string& why) {
  if (!headerFits(bytes, width, height, why)) return nullptr;
  SurfacePtr surface = makeRaster(width, height, why);
  if (!surface) return nullptr;
  auto* row = static_cast<std::uint32_t*>(surface->pixels);
  const auto take = [&row](std::uint32_t pixel, int count) { row = std::fill_n(row, count, pixel); };
  const auto endRow = [&](int y) {
    // Each row starts from the pitch, which may be wider than the pixels. After the last row the
    // pointer is moved but no longer written through.
    row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y + 1) * surface->pitch);
  };
  if (!decodeStretches(bytes, width, height, why, take, endRow)) return nullptr;
  return surface;
}

std::optional<ArtRuns> decodeQoiRuns(std::span<const std::uint8_t> bytes, int width, int height, std::string& why) {
  if (!headerFits(bytes, width, height, why)) return std::nullopt;
  ArtRunsBuilder builder(width, height);
  if (!builder.valid()) {
    why = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " is too wide for runs";
    return std::nullopt;
  }
  const auto take = [&builder](std::uint32_t pixel, int count) { builder.add(pixel, count); };
  const auto endRow = [&builder](int) { builder.endRow(); };
  if (!decodeStretches(bytes, width, height, why, take, endRow)) return std::nullopt;
  return builder.finish();
}

SurfacePtr decodeQoiHalved(std::span<const std::uint8_t> bytes, int width, int height, std::string& why) {
  if (width < 2 || height < 2 || width % 2 || height % 2) {
    why = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " does not halve";
    return nullptr;
  }
  if (!headerFits(bytes, width, height, why)) return nullptr;
  SurfacePtr surface = makeRaster(width / 2, height / 2, why);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // Only two rows are held at a time.
  std::vector<std::uint8_t> rows(2 * rowBytes);  // an even row and the odd one after it
  std::uint32_t* next = reinterpret_cast<std::uint32_t*>(rows.data());
  const auto take = [&next](std::uint32_t pixel, int count) { next = std::fill_n(next, count, pixel); };
  const auto endRow = [&](int y) {
    // The row after an even one goes into the second half of the buffer, the row after an odd one
    // back into the first; an odd row completes a pair.
    next = reinterpret_cast<std::uint32_t*>(rows.data() + ((y + 1) % 2) * rowBytes);
    if (y % 2 == 0) return;
    auto* out = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y / 2) * surface->pitch;
    // Each pixel the mean of the four it covers, weighted by their alpha so that transparent
    // neighbours do not darken an edge.
    for (int x = 0; x < width / 2; ++x) {
      const std::uint8_t* quad[4] = {rows.data() + 8 * x, rows.data() + 8 * x + 4, rows.data() + rowBytes + 8 * x,
                                     rows.data() + rowBytes + 8 * x + 4};
      unsigned alpha = 0, r = 0, g = 0, b = 0;
      for (const std::uint8_t* q : quad) {
        alpha += q[3];
        r += q[0] * q[3];
        g += q[1] * q[3];
        b += q[2] * q[3];
      }
      std::uint8_t* o = out + 4 * x;
      // Adding half the divisor rounds to nearest, and four transparent pixels give 0 instead of a
      // division by zero. One opaque red of 200 among three transparent pixels stays (51000 + 127)
      // / 255 = 200, with alpha (255 + 2) / 4 = 64.
      o[0] = static_cast<std::uint8_t>(alpha ? (r + alpha / 2) / alpha : 0);
      o[1] = static_cast<std::uint8_t>(alpha ? (g + alpha / 2) / alpha : 0);
      o[2] = static_cast<std::uint8_t>(alpha ? (b + alpha / 2) / alpha : 0);
      o[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
    }
  };
  // The surface is tested before decoding starts, because endRow writes into it.
  if (!surface || !decodeStretches(bytes, width, height, why, take, endRow)) return nullptr;
  return surface;
}

}  // namespace eng::sdl
