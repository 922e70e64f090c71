#include "engine/sdl/qoi_reader.h"

#include <array>
#include <cstring>

namespace eng::sdl {
namespace {

constexpr std::size_t kHeaderBytes = 14;
constexpr std::array<std::uint8_t, 8> kEnd{0, 0, 0, 0, 0, 0, 0, 1};
constexpr std::uint8_t kOpRgb = 0xfe, kOpRgba = 0xff;
constexpr std::uint8_t kMask = 0xc0, kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80;

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

int hashOf(Pixel p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

std::uint32_t bigEndian(const std::uint8_t* at) {
  return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

}  // namespace

std::uintmax_t maxQoiBytes(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return kHeaderBytes + static_cast<std::uintmax_t>(width) * static_cast<std::uintmax_t>(height) * 5 + kEnd.size();
}

SurfacePtr decodeQoi(std::span<const std::uint8_t> bytes, int width, int height, std::string& why) {
  if (bytes.size() < kHeaderBytes + kEnd.size() || std::memcmp(bytes.data(), "qoif", 4) != 0) {
    why = "not a QOI file";
    return nullptr;
  }
  const std::uint32_t fileWidth = bigEndian(bytes.data() + 4), fileHeight = bigEndian(bytes.data() + 8);
  if (width <= 0 || height <= 0 || fileWidth != static_cast<std::uint32_t>(width) || fileHeight != static_cast<std::uint32_t>(height)) {
    why = "its header says " + std::to_string(fileWidth) + " x " + std::to_string(fileHeight) + ", not " +
          std::to_string(width) + " x " + std::to_string(height);
    return nullptr;
  }
  if (bytes.size() > maxQoiBytes(width, height)) {
    why = "it is longer than such a picture can be";
    return nullptr;
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    why = SDL_GetError();
    return nullptr;
  }
  std::array<Pixel, 64> seen{};
  for (Pixel& p : seen) p.a = 0;
  Pixel p;
  const std::size_t dataEnd = bytes.size() - kEnd.size();
  std::size_t at = kHeaderBytes;
  int run = 0;
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < width; ++x) {
      if (run > 0) {
        --run;
      } else {
        if (at >= dataEnd) {
          why = "its pixels stop short";
          return nullptr;
        }
        const std::uint8_t op = bytes[at++];
        // Each code's operands must lie before the end marker too.
        const auto need = [&](std::size_t n) { return at + n <= dataEnd; };
        if (op == kOpRgb || op == kOpRgba) {
          const std::size_t n = op == kOpRgb ? 3 : 4;
          if (!need(n)) {
            why = "its pixels stop short";
            return nullptr;
          }
          p.r = bytes[at];
          p.g = bytes[at + 1];
          p.b = bytes[at + 2];
          if (op == kOpRgba) p.a = bytes[at + 3];
          at += n;
        } else if ((op & kMask) == kOpIndex) {
          p = seen[op];
        } else if ((op & kMask) == kOpDiff) {
          p.r = static_cast<std::uint8_t>(p.r + ((op >> 4) & 3) - 2);
          p.g = static_cast<std::uint8_t>(p.g + ((op >> 2) & 3) - 2);
          p.b = static_cast<std::uint8_t>(p.b + (op & 3) - 2);
        } else if ((op & kMask) == kOpLuma) {
          if (!need(1)) {
            why = "its pixels stop short";
            return nullptr;
          }
          const int dg = (op & 0x3f) - 32, second = bytes[at++];
          p.r = static_cast<std::uint8_t>(p.r + dg - 8 + ((second >> 4) & 0x0f));
          p.g = static_cast<std::uint8_t>(p.g + dg);
          p.b = static_cast<std::uint8_t>(p.b + dg - 8 + (second & 0x0f));
        } else {
          run = op & 0x3f;  // this pixel and `run` more
        }
        seen[hashOf(p)] = p;
      }
      row[4 * x] = p.r;
      row[4 * x + 1] = p.g;
      row[4 * x + 2] = p.b;
      row[4 * x + 3] = p.a;
    }
  }
  if (run > 0 || at != dataEnd || std::memcmp(bytes.data() + dataEnd, kEnd.data(), kEnd.size()) != 0) {
    why = "it does not end where its pixels do";
    return nullptr;
  }
  return surface;
}

}  // namespace eng::sdl
