/*
 * Encodes a surface as QOI bytes in one pass over its rows. Each pixel is compared with the one
 * before and with a table of 64 seen pixels, and the first code that fits is written, from a
 * shared run down to the full colour. The table, the previous pixel and the run length must change
 * in step with what the reader rebuilds from the codes.
 */
#include "engine/sdl/qoi_writer.h"

#include <array>

#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {
namespace {

constexpr std::uint8_t kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80, kOpRun = 0xc0, kOpRgb = 0xfe, kOpRgba = 0xff;
// A longer run would collide with the full-colour codes: 62 is written as 0xc0 | 61 = 0xfd, just
// below 0xfe.
constexpr int kMaxRun = 62;

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

int hashOf(Pixel p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The wrapped difference of two channel values, as the format counts it (-128 .. 127).
int wrapped(std::uint8_t now, std::uint8_t before) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(now - before)); }

}  // namespace

std::vector<std::uint8_t> encodeQoi(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return {};
  // A raster is mostly RGBA already: read it as it is rather than through a full-size copy.
  SurfacePtr converted;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    rgba = converted.get();
  }
  // A failed conversion or lock gives an empty result, the same as a null surface.
  if (!rgba || (SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) != 0)) return {};
  std::vector<std::uint8_t> out{'q', 'o', 'i', 'f'};
  // A guess of a quarter byte per pixel to save regrowing; the vector still grows when a picture
  // needs more.
  out.reserve(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) / 4 + 64);
  putBigEndian(out, static_cast<std::uint32_t>(rgba->w));
  putBigEndian(out, static_cast<std::uint32_t>(rgba->h));
  out.push_back(4);  // channels: RGBA
  out.push_back(0);  // sRGB with linear alpha

  std::array<Pixel, 64> seen{};
  Pixel previous{0, 0, 0, 255};
  int run = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const Pixel p{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
      if (p == previous) {
        if (++run == kMaxRun) {
          out.push_back(static_cast<std::uint8_t>(kOpRun | (run - 1)));
          run = 0;
        }
        continue;
      }
      // The pending run comes before this pixel in the picture, so its code must be written first.
      if (run > 0) {
        out.push_back(static_cast<std::uint8_t>(kOpRun | (run - 1)));
        run = 0;
      }
      const int slot = hashOf(p);
      // The stored pixel is compared in full, since different colours can share a slot. The table
      // starts as zeros, so a first pixel of transparent black is already found in slot 0.
      if (seen[slot] == p) {
        out.push_back(static_cast<std::uint8_t>(kOpIndex | slot));
      } else {
        seen[slot] = p;
        const int dr = wrapped(p.r, previous.r), dg = wrapped(p.g, previous.g), db = wrapped(p.b, previous.b);
        const int drg = dr - dg, dbg = db - dg;
        // Only the five-byte code carries alpha, so any change of it rules out the shorter ones
        // below.
        if (p.a != previous.a) {
          out.insert(out.end(), {kOpRgba, p.r, p.g, p.b, p.a});
        } else if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
          // Differences of 1, 0 and -1 become 3, 2 and 1, giving 0x79.
          out.push_back(static_cast<std::uint8_t>(kOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
        } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
          // With green -3, red -5 and blue 0, the bytes are 0x80 | 29 = 0x9d and, for -2 and 3
          // relative to green, 0x6b.
          out.push_back(static_cast<std::uint8_t>(kOpLuma | (dg + 32)));
          out.push_back(static_cast<std::uint8_t>((drg + 8) << 4 | (dbg + 8)));
        } else {
          out.insert(out.end(), {kOpRgb, p.r, p.g, p.b});
        }
      }
      previous = p;
    }
  }
  // A picture that ends inside a run still owes its code.
  if (run > 0) out.push_back(static_cast<std::uint8_t>(kOpRun | (run - 1)));
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  return out;
}

}  // namespace eng::sdl
