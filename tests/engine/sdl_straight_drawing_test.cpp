#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sdl/art_runs.h"
#include "engine/sdl/draw_items.h"
#include "engine/sdl/pixel_order.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/span_art.h"

namespace {

using namespace eng::sdl;

constexpr int kWidth = 160, kHeight = 120;

SurfacePtr makeArt(int width, int height, const std::function<SDL_Color(int, int)>& pixel) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFrameFormat));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const SDL_Color c = pixel(x, y);
      static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
    }
  return surface;
}

std::unique_ptr<SpanArt> spansOf(const SurfacePtr& art, PixelOrder order = PixelOrder::Rgba) {
  auto spans = SpanArt::from(SurfacePtr(SDL_DuplicateSurface(art.get())));
  if (spans) spans->putIn(order);
  return spans;
}

Uint8 softEdge(float inside) { return static_cast<Uint8>(std::clamp(inside, 0.0f, 1.0f) * 255); }

// A panel with rounded, antialiased corners; a disc with a soft rim; stripes of short opaque,
// soft and clear stretches (runs merged and split); a picture with a hole in the middle.
std::vector<SurfacePtr> fixtureArt() {
  std::vector<SurfacePtr> art;
  art.push_back(makeArt(110, 80, [](int x, int y) {
    const float dx = std::max({0.0f, 12.0f - x, x - 97.0f}), dy = std::max({0.0f, 12.0f - y, y - 67.0f});
    return SDL_Color{240, 200, Uint8(x * 2), softEdge(12.5f - std::sqrt(dx * dx + dy * dy))};
  }));
  art.push_back(makeArt(50, 50, [](int x, int y) {
    const float r = std::hypot(x - 24.5f, y - 24.5f);
    return SDL_Color{Uint8(200 - y), 40, 220, softEdge((24 - r) / 4)};
  }));
  art.push_back(makeArt(70, 9, [](int x, int y) {
    const int phase = (x + y) % 13;
    return SDL_Color{10, Uint8(x * 3), 90, Uint8(phase < 3 ? 255 : phase < 5 ? 0 : phase < 6 ? 128 : phase < 11 ? 255 : 0)};
  }));
  art.push_back(makeArt(90, 90, [](int x, int y) {
    const bool hole = x > 30 && x < 60 && y > 30 && y < 60;
    return SDL_Color{Uint8(x), Uint8(y), 60, Uint8(hole ? 0 : 255)};
  }));
  // A background: bands of flat colour (kept as runs of one colour) with a gradient and a
  // few odd pixels between them (kept as literal pixels).
  art.push_back(makeArt(150, 110, [](int x, int y) {
    if (y % 37 < 4) return SDL_Color{Uint8(x), Uint8(200 - x), 90, 255};
    if ((x * 7 + y * 3) % 61 == 0) return SDL_Color{250, 250, 250, 255};
    return x < 70 ? SDL_Color{200, 120, 40, 255} : SDL_Color{40, 160, Uint8(100 + y / 10), 255};
  }));
  return art;
}

struct Canvas {
  SurfacePtr surface;
  RendererPtr renderer;
  ColourStrips strips;
  std::vector<TexturePtr> textures;
  std::vector<const SDL_Surface*> pictures;

  Canvas(const std::vector<SurfacePtr>& art, Uint32 format)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {
    for (const SurfacePtr& picture : art) {
      pictures.push_back(picture.get());
      textures.emplace_back(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
      SDL_SetTextureBlendMode(textures.back().get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(textures.back().get(), SDL_ScaleModeLinear);
    }
    SDL_SetRenderDrawColor(renderer.get(), 30, 90, 150, 255);
    SDL_RenderClear(renderer.get());
  }
  // The picture as RGBA32 bytes (opaque where the canvas has no alpha).
  std::vector<Uint8> bytes() {
    SDL_RenderFlush(renderer.get());
    std::vector<Uint8> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
    SDL_ConvertPixels(kWidth, kHeight, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                      rgba.data(), kWidth * 4);
    return rgba;
  }
};

struct Art {
  int picture = -1;  // -1: a plain colour
  SDL_Rect at;
  SDL_Color colour{255, 255, 255, 255};
  std::optional<SDL_Rect> clip = std::nullopt;
  SDL_FRect uv{0, 0, 1, 1};  // the part of the picture shown (negative sizes mirror it)
};

DrawItem itemOf(const Art& art, Canvas& canvas, const std::vector<std::unique_ptr<SpanArt>>& spans, bool withSpans) {
  DrawItem item;
  if (art.picture >= 0) {
    item.texture = canvas.textures[static_cast<std::size_t>(art.picture)].get();
    item.pictureId = static_cast<std::uint64_t>(art.picture) + 1;
    if (withSpans) item.spans = spans[static_cast<std::size_t>(art.picture)].get();
  }
  item.opaque = art.picture < 0 && art.colour.a == 255;
  const float l = static_cast<float>(art.at.x), t = static_cast<float>(art.at.y);
  const float r = l + static_cast<float>(art.at.w), b = t + static_cast<float>(art.at.h);
  const float u0 = art.uv.x, v0 = art.uv.y, u1 = art.uv.x + art.uv.w, v1 = art.uv.y + art.uv.h;
  item.vertices = {SDL_Vertex{{l, t}, art.colour, {u0, v0}}, SDL_Vertex{{r, t}, art.colour, {u1, v0}},
                   SDL_Vertex{{r, b}, art.colour, {u1, v1}}, SDL_Vertex{{l, b}, art.colour, {u0, v1}}};
  item.clip = art.clip;
  if (art.picture >= 0) {
    const SDL_Surface* raster = canvas.pictures[static_cast<std::size_t>(art.picture)];
    item.resampled = art.uv.x != 0 || art.uv.y != 0 || art.uv.w != 1 || art.uv.h != 1 || raster->w != art.at.w || raster->h != art.at.h;
  }
  return item;
}

// Largest difference of any byte, and how many pixels differ by more than SDL's own rounding.
std::pair<int, int> difference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
  int largest = 0, beyond = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    int pixel = 0;
    for (int c = 0; c < 4; ++c) pixel = std::max(pixel, std::abs(a[i * 4 + c] - b[i * 4 + c]));
    largest = std::max(largest, pixel);
    beyond += pixel > 6;
  }
  return {largest, beyond};
}

// Every frame is drawn once straight (all items at once, so what is hidden is skipped or cut
// away) and once through SDL an item at a time (nothing can be skipped then): the pictures
// agree but for rounding, on the headless frame's RGBA32 and on the window pictures' formats,
// red and blue either way round, with alpha or without.
TEST(SdlStraightDrawing, ArtDrawnStraightAndSkippedWhereHiddenLooksAsSdlDrawingEveryItem) {
  const std::vector<SurfacePtr> art = fixtureArt();
  struct Frame {
    const char* what;
    std::vector<Art> items;
  };
  const std::vector<Frame> frames{
      {"art over art, off every edge",
       {{3, {-20, -30, 90, 90}}, {1, {140, 90, 50, 50}}, {2, {-10, 50, 70, 9}}, {2, {120, 5, 70, 9}}, {0, {60, 20, 110, 80}}}},
      {"a veil, then a panel that hides most of what is under it",
       {{-1, {0, 0, kWidth, kHeight}, {250, 240, 220, 255}},
        {1, {40, 30, 50, 50}},
        {1, {20, 20, 50, 50}},
        {-1, {0, 0, kWidth, kHeight}, {0, 0, 0, 140}},
        {0, {25, 20, 110, 80}},
        {2, {40, 50, 70, 9}}}},
      {"a clipped veil over art across its edge, and the art above it",
       {{-1, {0, 0, kWidth, kHeight}, {90, 200, 120, 255}},
        {1, {100, 60, 50, 50}},
        {0, {-40, 70, 110, 80}, {255, 255, 255, 180}},
        {-1, {0, 0, kWidth, kHeight}, {20, 0, 40, 120}, SDL_Rect{20, 10, 100, 70}},
        {2, {10, 40, 70, 9}}}},
      {"faded and clipped art, and art under a faded panel",
       {{3, {10, 10, 90, 90}},
        {1, {30, 30, 50, 50}, {255, 255, 255, 128}},
        {0, {50, 30, 110, 80}, {255, 255, 255, 200}},
        {3, {70, 0, 90, 90}, {255, 255, 255, 255}, SDL_Rect{80, 20, 50, 40}},
        {0, {0, 40, 110, 80}, {255, 255, 255, 255}, SDL_Rect{0, 60, 160, 60}}}},
      // Stretched (a popup growing in), mirrored or part filled, sampled smoothly as SDL does.
      {"stretched, mirrored and part-filled art",
       {{0, {20, 15, 55, 40}},
        {1, {10, 5, 95, 105}, {255, 255, 255, 160}},
        {3, {30, 10, 90, 90}, {255, 255, 255, 255}, std::nullopt, {1, 0, -1, 1}},
        {0, {40, 20, 110, 80}, {255, 120, 120, 255}, std::nullopt, {0, 1, 1, -1}},
        {2, {5, 50, 42, 9}, {255, 255, 255, 255}, std::nullopt, {0, 0, 0.6f, 1}},
        {0, {-30, -20, 200, 150}, {255, 255, 255, 200}, SDL_Rect{20, 30, 90, 50}}}},
      // A veil over opaque art kept as runs is laid on with that art and what lies between.
      {"a veil over run art, with art between and above it",
       {{4, {5, 5, 150, 110}},
        {1, {40, 30, 50, 50}},
        {0, {70, 20, 110, 80}, {255, 255, 255, 200}},
        {2, {0, 60, 70, 9}, {90, 200, 255, 255}},
        {-1, {0, 0, kWidth, kHeight}, {0, 0, 0, 140}},
        {3, {100, 60, 90, 90}}}},
      {"a clipped veil over run art off the edges, under a panel",
       {{-1, {0, 0, kWidth, kHeight}, {250, 240, 220, 255}},
        {4, {-40, 30, 150, 110}},
        {4, {60, -50, 150, 110}, {255, 200, 255, 255}},
        {-1, {0, 0, kWidth, kHeight}, {20, 0, 40, 120}, SDL_Rect{10, 10, 130, 100}},
        {0, {30, 25, 110, 80}}}},
      {"two veils, each over its own run art",
       {{4, {0, 0, 150, 110}},
        {-1, {0, 0, kWidth, kHeight}, {0, 0, 0, 100}},
        {4, {30, 40, 150, 110}, {255, 255, 255, 255}, SDL_Rect{30, 40, 100, 60}},
        {1, {60, 50, 50, 50}},
        {-1, {20, 30, 120, 80}, {255, 255, 255, 90}}}},
      {"tinted and tinted faded pictures",
       {{1, {10, 10, 50, 50}, {255, 0, 0, 255}}, {0, {20, 20, 110, 80}}, {3, {100, 40, 90, 90}, {128, 255, 60, 255}}, {2, {30, 60, 70, 9}, {90, 200, 255, 100}}}},
  };
  for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_BGRA32, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SurfacePtr probe(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, format));
    const std::optional<PixelOrder> order = pixelOrderOf(probe.get());
    ASSERT_TRUE(order);
    std::vector<std::unique_ptr<SpanArt>> spans;
    for (const SurfacePtr& picture : art) spans.push_back(spansOf(picture, *order));
    for (const Frame& frame : frames) {
      SCOPED_TRACE(frame.what);
      Canvas straight(art, format), reference(art, format);
      DrawList list, plain;
      for (const Art& item : frame.items) {
        list.items.push_back(itemOf(item, straight, spans, true));
        plain.items.push_back(itemOf(item, reference, spans, false));
      }
      drawItems({straight.renderer.get(), &straight.strips, straight.surface.get(), *order}, list, 0, list.items.size());
      for (std::size_t i = 0; i < plain.items.size(); ++i)
        drawItems({reference.renderer.get(), &reference.strips, nullptr}, plain, i, i + 1);
      const auto [largest, beyond] = difference(straight.bytes(), reference.bytes());
      EXPECT_LE(largest, 6);
      EXPECT_EQ(beyond, 0);
    }
  }
}

// The painter writes only 32-bit pixels with the colours in the first three bytes and alpha, if
// any, in the fourth; SDL draws alone on anything else (a phone's 16-bit picture, a palette).
TEST(SdlStraightDrawing, ThePainterKnowsTheWindowsPixelOrdersAndLeavesOtherFormatsToSdl) {
  struct Case {
    Uint32 format;
    std::optional<PixelOrder> order;
  };
  // The X formats are named by their value, not their bytes: these hold on little-endian machines.
  const std::vector<Case> cases{
      {SDL_PIXELFORMAT_RGBA32, PixelOrder::Rgba},   {SDL_PIXELFORMAT_BGRA32, PixelOrder::Bgra},
      {SDL_PIXELFORMAT_RGB888, PixelOrder::Bgra},   {SDL_PIXELFORMAT_BGR888, PixelOrder::Rgba},
      {SDL_PIXELFORMAT_ARGB32, std::nullopt},       {SDL_PIXELFORMAT_RGBX8888, std::nullopt},
      {SDL_PIXELFORMAT_ARGB2101010, std::nullopt},  {SDL_PIXELFORMAT_RGB565, std::nullopt},
      {SDL_PIXELFORMAT_RGB24, std::nullopt},        {SDL_PIXELFORMAT_INDEX8, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, SDL_BITSPERPIXEL(c.format), c.format));
    ASSERT_TRUE(surface);
    EXPECT_EQ(pixelOrderOf(surface.get()), c.order);
  }
  EXPECT_EQ(pixelOrderOf(nullptr), std::nullopt);
}

TEST(SdlStraightDrawing, AnArtsOpaqueCoreHoldsOnlyOpaquePixelsAndIsFoundInSolidShapes) {
  const std::vector<SurfacePtr> art = fixtureArt();
  for (std::size_t i = 0; i < art.size(); ++i) {
    SCOPED_TRACE(i);
    const auto spans = spansOf(art[i]);
    ASSERT_TRUE(spans);
    const SDL_Rect core = spans->core();
    for (int y = core.y; y < core.y + core.h; ++y)
      for (int x = core.x; x < core.x + core.w; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(art[i]->pixels)[y * art[i]->pitch / 4 + x], art[i]->format, &r, &g, &b, &a);
        ASSERT_EQ(a, 255) << x << "," << y;
      }
  }
  // The panel hides most of its box; the stripes and the small disc are too thin or small to.
  const SDL_Rect panel = spansOf(art[0])->core();
  EXPECT_GT(panel.w * panel.h, 80 * 50);
  EXPECT_EQ(spansOf(art[2])->core().w, 0);
  EXPECT_TRUE(spansOf(art[4])->opaque());
}

// Art left under one veil is drawn from a veiled copy of its runs after a frame or so: the
// picture is the very same as the one veiled run by run, whole or clipped, in either pixel
// order, and a veil that changes every frame (fading in) makes no such copy.
TEST(SdlStraightDrawing, ArtKeptUnderOneVeilDrawsAsItDidWhenVeiledRunByRun) {
  // Runs of each kind: opaque and translucent colours, opaque and soft literals, clear.
  const SurfacePtr kinds = makeArt(120, 40, [](int x, int y) {
    if (x < 20) return SDL_Color{10, 200, 30, 255};
    if (x < 40) return SDL_Color{200, 50, 50, 120};
    if (x < 60) return SDL_Color{Uint8(x * 4), Uint8(y * 5), 70, 255};
    if (x < 80) return SDL_Color{90, Uint8(x * 3), 200, Uint8((x * 13 + y) % 256)};
    return SDL_Color{0, 0, 0, 0};
  });
  std::vector<SurfacePtr> art = fixtureArt();
  art.push_back(SurfacePtr(SDL_DuplicateSurface(kinds.get())));
  const SDL_Color veil{20, 0, 40, 140};
  const std::vector<SDL_Rect> clips{{0, 0, kWidth, kHeight}, {13, 7, 61, 45}};
  for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra}) {
    for (std::size_t i = 0; i < art.size(); ++i) {
      SCOPED_TRACE(i);
      const auto spans = spansOf(art[i], order);
      const std::size_t held = spans->bytes();
      const auto drawn = [&](const SpanArt& drawing, SDL_Color under, const SDL_Rect& clip) {
        const SurfacePtr target = makeArt(kWidth, kHeight, [](int x, int y) { return SDL_Color{Uint8(x), Uint8(y), 90, 255}; });
        drawing.draw(target.get(), -5, 3, clip, {255, 255, 255, 255}, &under);
        const auto* bytes = static_cast<const Uint8*>(target->pixels);
        return std::vector<Uint8>(bytes, bytes + target->pitch * target->h);
      };
      for (int frame = 0; frame < 4; ++frame) drawn(*spans, {veil.r, veil.g, veil.b, Uint8(40 + frame * 20)}, clips[0]);
      EXPECT_EQ(spans->bytes(), held) << "a fading veil made a copy";
      for (const SDL_Rect& clip : clips) {
        // Drawn once, less than the whole art: veiled run by run.
        const std::vector<Uint8> byRuns = drawn(*spansOf(art[i], order), veil, clip);
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(drawn(*spans, veil, clip), byRuns) << frame;
      }
      EXPECT_GT(spans->bytes(), held) << "the veiled copy was never made";
    }
  }
}

// A row of pixels becomes runs of one colour where a colour lasts, and literal pixels between,
// each kind as it is drawn; the pixels come back exactly.
TEST(SdlArtRuns, RowsBecomeRunsOfOneColourAndLiteralsAndGiveTheirPixelsBack) {
  using Kind = ArtRun::Kind;
  const SDL_Color flat{200, 100, 50, 255};
  struct Case {
    const char* what;
    std::function<SDL_Color(int)> pixel;  // across a row of 60
    std::vector<Kind> kinds;
    bool opaque;
  };
  const std::vector<Case> cases{
      {"one opaque colour", [&](int) { return flat; }, {Kind::Fill}, true},
      {"one translucent colour", [](int) { return SDL_Color{0, 0, 0, 140}; }, {Kind::Tint}, false},
      {"nothing", [](int) { return SDL_Color{0, 0, 0, 0}; }, {Kind::Clear}, false},
      {"a colour changing too often for a run", [](int x) { return SDL_Color{Uint8(x / 3 * 9), 20, 30, 255}; }, {Kind::Copy}, true},
      {"a soft rim round a flat middle",
       [&](int x) { return x < 4 || x >= 56 ? SDL_Color{200, 100, 50, Uint8(40 + x)} : flat; },
       {Kind::Blend, Kind::Fill, Kind::Blend},
       false},
      {"a flat stretch between varied ones",
       [&](int x) { return x >= 20 && x < 40 ? flat : SDL_Color{Uint8(x * 4), 9, 9, Uint8(x < 20 ? 0 : 255)}; },
       {Kind::Skip, Kind::Fill, Kind::Copy},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SurfacePtr picture = makeArt(60, 2, [&c](int x, int) { return c.pixel(x); });
    ArtRunsBuilder builder(60, 2);
    for (int y = 0; y < 2; ++y) {
      builder.addPixels(static_cast<const Uint32*>(picture->pixels) + y * picture->pitch / 4, 60);
      builder.endRow();
    }
    const ArtRuns runs = builder.finish();
    std::vector<Kind> kinds;
    for (std::uint32_t i = runs.rowStarts[1]; i < runs.rowStarts[2]; ++i) kinds.push_back(runs.runs[i].kind);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(runs.opaque, c.opaque);
    const SurfacePtr back = runs.toSurface();
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(back->pixels, picture->pixels, static_cast<std::size_t>(picture->pitch) * 2), 0);
    // Held for a window's picture of the other order, they are the same colours.
    ArtRuns swapped = runs;
    swapped.putIn(PixelOrder::Bgra);
    const SurfacePtr other = swapped.toSurface();
    ASSERT_TRUE(other);
    const SurfacePtr otherBack(SDL_ConvertSurfaceFormat(other.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(std::memcmp(otherBack->pixels, picture->pixels, static_cast<std::size_t>(picture->pitch) * 2), 0);
  }
  EXPECT_FALSE(ArtRunsBuilder(70000, 1).valid()) << "wider than a run can say";
}

}  // namespace
