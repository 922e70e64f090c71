// Art drawn stretched straight onto a 1080 x 1920 frame, as a popup's frames draw it while it
// grows in: an 800 x 600 panel of flat colour with soft corners and a picture on it, from a
// tenth of its size to its whole size over 18 frames (one iteration). Beside it, a clear of
// the frame timed between the game's (`x_bare` is the ratio).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/span_art.h"

namespace {

using namespace eng::sdl;

constexpr int kFrameWidth = 1080, kFrameHeight = 1920, kArtWidth = 800, kArtHeight = 600, kGrowFrames = 18;

SurfacePtr panel() {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kArtWidth, kArtHeight, 32, kFrameFormat));
  for (int y = 0; y < kArtHeight; ++y)
    for (int x = 0; x < kArtWidth; ++x) {
      const float dx = std::max({0.0f, 40.0f - x, x - 759.0f}), dy = std::max({0.0f, 40.0f - y, y - 559.0f});
      const auto alpha = static_cast<Uint8>(std::clamp(40.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * 255);
      const bool picture = x > 200 && x < 600 && y > 150 && y < 450;
      const SDL_Color c = picture ? SDL_Color{Uint8(x / 3), Uint8(y / 3), 90, 255} : SDL_Color{250, 230, 180, alpha};
      static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
    }
  return surface;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PopupGrowingIn(benchmark::State& state) {
  SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, kFrameFormat));
  const auto art = SpanArt::from(panel());
  const SDL_Rect whole{0, 0, kFrameWidth, kFrameHeight};
  double seconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    for (int i = 0; i < kGrowFrames; ++i) {
      const float scale = 0.1f + 0.9f * static_cast<float>(i + 1) / kGrowFrames;
      const int w = static_cast<int>(std::lround(kArtWidth * scale)), h = static_cast<int>(std::lround(kArtHeight * scale));
      const SDL_Rect box{(kFrameWidth - w) / 2, (kFrameHeight - h) / 2, w, h};
      auto start = std::chrono::steady_clock::now();
      art->drawStretched(frame.get(), box, SDL_FRect{0, 0, kArtWidth, kArtHeight}, whole, SDL_Color{255, 255, 255, 255});
      benchmark::DoNotOptimize(frame->pixels);
      seconds += secondsSince(start);
      start = std::chrono::steady_clock::now();
      SDL_FillRect(frame.get(), nullptr, 0);
      benchmark::DoNotOptimize(frame->pixels);
      bareSeconds += secondsSince(start);
    }
  }
  const double frames = static_cast<double>(state.iterations()) * kGrowFrames;
  state.counters["game_ms"] = seconds * 1000 / frames;
  state.counters["bare_ms"] = bareSeconds * 1000 / frames;
  state.counters["x_bare"] = seconds / bareSeconds;
  state.counters["kept_MB"] = static_cast<double>(art->bytes()) / (1 << 20);
}
BENCHMARK(BM_PopupGrowingIn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
