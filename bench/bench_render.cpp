// Drawing cost of the real main menu, headless at 1080 x 1920, beside an empty SDL loop on the
// same kind of software surface; and the time from nothing to the first presented frame, beside
// the same for a bare SDL renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_list.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

int mainMenuPosition(const eng::Engine& engine) {
  for (std::size_t i = 0; i < engine.scenes().size(); ++i)
    if (engine.scenes()[i].name == "2_Main Menu") return static_cast<int>(i);
  return 0;
}

// Quiet logs: the scene's start-up lines are not what is measured.
struct QuietLog {
  QuietLog() : previous(eng::log::setSink([](eng::log::Level, std::string_view) {})) {}
  ~QuietLog() { eng::log::setSink(std::move(previous)); }
  eng::log::Sink previous;
};

void BM_MainMenuFrameHeadless(benchmark::State& state) {
  QuietLog quiet;
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  {
    eng::headless::HeadlessBackend backend(FOODSTALL_SOURCE_ASSETS, kWidth, kHeight);
    eng::Engine engine;
    registerGameScenes(engine);
    backend.attach(engine);
    engine.LoadSceneNow(mainMenuPosition(engine));
    for (int i = 0; i < 10; ++i) engine.step(backend.frameDelta());  // warm the caches
    for (auto _ : state) {
      engine.step(backend.frameDelta());
      backend.present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_MainMenuFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptySdlLoopSoftware(benchmark::State& state) {
  SDL_Init(0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 250, 240, 220, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
BENCHMARK(BM_EmptySdlLoopSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

// From no engine, no backend and no scene to the first frame of the start-up scene drawn.
void BM_StartToFirstFrame(benchmark::State& state) {
  QuietLog quiet;
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  for (auto _ : state) {
    eng::headless::HeadlessBackend backend(FOODSTALL_SOURCE_ASSETS, kWidth, kHeight);
    eng::Engine engine;
    registerGameScenes(engine);
    backend.attach(engine);
    engine.LoadSceneNow(0);
    engine.step(backend.frameDelta());
    backend.present();
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptySdlStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    SDL_Init(0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
  }
}
BENCHMARK(BM_EmptySdlStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
