/*
 * Blends and fills rows of 32-bit pixels in memory, with colour in the first three bytes and alpha
 * in the fourth. With SSE2, blending takes four pixels at a time and a scalar loop finishes the
 * row; both round alike, so a pixel's result does not depend on its place in the row. Fully clear
 * and fully opaque colours skip blending and become a copy or a fill. Callers must pass colours
 * already in the target's byte order.
 */
#include "engine/sdl/pixel_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {
namespace {

// x / 255, rounded, for x up to 255 * 255.
inline unsigned div255(unsigned x) {
  // Gives the rounded quotient without dividing: 127 gives 0, 128 gives 1, and 65025 gives (65153
  // + 254) >> 8 = 255.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Three colour bytes and alpha last in memory, whatever the machine's byte order.
inline void blendBytes(Uint8* d, const Uint8* s, unsigned alpha) {
  // The source colour is not premultiplied. With alpha 128, 200 over 100 gives (25600 + 12700) /
  // 255, rounded to 150, and a target alpha of 255 stays 255.
  const unsigned rest = 255 - alpha;
  d[0] = static_cast<Uint8>(div255(s[0] * alpha + d[0] * rest));
  d[1] = static_cast<Uint8>(div255(s[1] * alpha + d[1] * rest));
  d[2] = static_cast<Uint8>(div255(s[2] * alpha + d[2] * rest));
  d[3] = static_cast<Uint8>(alpha + div255(d[3] * rest));
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit lanes: (s * a + d * (255 - a)) / 255, with the source's alpha
// lane set to 255 so the alpha comes out as a + dA * (255 - a) / 255.
inline __m128i blendWide(__m128i s, __m128i d, __m128i a) {
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  s = _mm_or_si128(s, alphaLanes);
  // The weights add up to 255, so the sum is at most 65025, and with the rounding terms 65407,
  // which still fits an unsigned 16-bit lane.
  __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Spreads lane 3 of each pixel, its alpha, over that pixel's four lanes, so one multiply weighs
// them all.
inline __m128i alphaOfEach(__m128i wide) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Same rounding as div255, lane by lane; both factors must be at most 255.
inline __m128i scaleWide(__m128i v, __m128i by) {
  __m128i x = _mm_add_epi16(_mm_mullo_epi16(v, by), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
#endif

}  // namespace

void blendPixels(Uint32* target, const Uint32* source, int count, SDL_Color modulate) {
  const bool modulated = modulate.r != 255 || modulate.g != 255 || modulate.b != 255 || modulate.a != 255;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // The arguments run from the highest lane down, so red ends up in lane 0, matching the first
  // byte of a pixel.
  const __m128i mod = _mm_set_epi16(modulate.a, modulate.b, modulate.g, modulate.r, modulate.a, modulate.b, modulate.g, modulate.r);
  // A row of 10 pixels takes two rounds here and leaves 2 for the scalar loop. The loads and
  // stores need no alignment, so a run may start at any pixel.
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
    __m128i sLow = _mm_unpacklo_epi8(s, zero), sHigh = _mm_unpackhi_epi8(s, zero);
    if (modulated) {
      sLow = scaleWide(sLow, mod);
      sHigh = scaleWide(sHigh, mod);
    }
    // The alpha is read after modulation, so a faded modulate also weakens the blend.
    const __m128i low = blendWide(sLow, _mm_unpacklo_epi8(d, zero), alphaOfEach(sLow));
    const __m128i high = blendWide(sHigh, _mm_unpackhi_epi8(d, zero), alphaOfEach(sHigh));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
  }
#endif
  const Uint8 by[4] = {modulate.r, modulate.g, modulate.b, modulate.a};
  for (; i < count; ++i) {
    const auto* s = reinterpret_cast<const Uint8*>(source + i);
    Uint8 scaled[4] = {s[0], s[1], s[2], s[3]};
    if (modulated)
      for (int c = 0; c < 4; ++c) scaled[c] = static_cast<Uint8>(div255(s[c] * unsigned{by[c]}));
    blendBytes(reinterpret_cast<Uint8*>(target + i), scaled, scaled[3]);
  }
}

void blendColour(Uint32* target, int count, SDL_Color colour) { blendColourOver(target, target, count, colour); }

// The two rows may be the same one, as in blendColour, but must not partly overlap: the copy and
// the four-pixel steps would read pixels already changed.
void blendColourOver(Uint32* target, const Uint32* under, int count, SDL_Color colour) {
  if (colour.a == 0) {
    if (target != under) std::memcpy(target, under, static_cast<std::size_t>(count) * sizeof(Uint32));
    return;
  }
  if (colour.a == 255) {
    // An opaque colour hides what is under it, so that row is not read.
    fillPixels(target, count, colour);
    return;
  }
  const Uint8 bytes[4] = {colour.r, colour.g, colour.b, colour.a};
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_set_epi16(255, colour.b, colour.g, colour.r, 255, colour.b, colour.g, colour.r);
  const __m128i a = _mm_set1_epi16(colour.a);
  for (; i + 4 <= count; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
    const __m128i low = blendWide(s, _mm_unpacklo_epi8(d, zero), a);
    const __m128i high = blendWide(s, _mm_unpackhi_epi8(d, zero), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) {
    // Blending works in place, so the pixel underneath is brought over first.
    target[i] = under[i];
    blendBytes(reinterpret_cast<Uint8*>(target + i), bytes, colour.a);
  }
}

// Alpha is set to 255 whatever the colour's own alpha, since a filled pixel is opaque.
Uint32 framePixel(SDL_Color colour) {
  const Uint8 bytes[4] = {colour.r, colour.g, colour.b, 255};
  Uint32 pixel;
  std::memcpy(&pixel, bytes, sizeof pixel);
  return pixel;
}

SDL_Color colourOf(Uint32 pixel) {
  Uint8 bytes[4];
  std::memcpy(bytes, &pixel, sizeof bytes);
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

SDL_Color scaledColour(SDL_Color colour, SDL_Color by) {
  const auto scale = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(div255(unsigned{a} * b)); };
  return {scale(colour.r, by.r), scale(colour.g, by.g), scale(colour.b, by.b), scale(colour.a, by.a)};
}

Uint32 blendedOver(Uint32 pixel, SDL_Color colour) {
  blendColour(&pixel, 1, colour);
  return pixel;
}

void fillPixels(Uint32* target, int count, SDL_Color colour) { fillWith(target, count, framePixel(colour)); }

void fillWith(Uint32* target, int count, Uint32 pixel) {
  // A negative count would turn into a huge size in the cast below.
  if (count <= 0) return;
  // The C library's wide fill is tuned to the machine's widest stores; a loop of single
  // pixels writes a quarter of what the memory takes.
  if constexpr (sizeof(wchar_t) == sizeof(Uint32)) {
    // Moves the bits unchanged into the type wmemset takes; where wchar_t is 2 bytes, as on
    // Windows, the other branch fills.
    wchar_t wide;
    std::memcpy(&wide, &pixel, sizeof wide);
    std::wmemset(reinterpret_cast<wchar_t*>(target), wide, static_cast<std::size_t>(count));
  } else {
    std::fill_n(target, count, pixel);
  }
}

}  // namespace eng::sdl
