// Drawing cost of real scenes, headless at 1080 x 1920, and the time from nothing to the first
// drawn frame. Every figure is printed beside its baseline, measured in the same run: an
// empty SDL software loop of the same size, its frames timed between the game's (`x_bare` is
// the ratio).
//   frame:   frames as the game plays them (an unchanged frame is not drawn; `drawn` is the
//            share of frames that were, `uploads` the textures made per frame)
//   redraw:  every frame drawn from nothing (the worst case: a scene change)
//   shake:   frames while the camera shakes (the world moves under the canvas every frame)
//   first visit: a fresh install's first frame of a scene after the loading screen, whose art
//            the loading screen got ready from the lists the game ships (`listed`), or not
//            (`unlisted`: the scene is not said to come next, so nothing is made ready)
//   loading screen: its first frame as the main menu leaves through it, its art made ready in
//            the menu's last 0.3 s as the game does (`expected`), or not (`unexpected`)
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/node_tweens.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_list.h"
#include "toolkit/loading_request.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kWarmFrames = 30;

// Quiet logs: the scenes' start-up lines are not what is measured.
struct QuietLog {
  QuietLog() : previous(eng::log::setSink([](eng::log::Level, std::string_view) {})) {}
  ~QuietLog() { eng::log::setSink(std::move(previous)); }
  eng::log::Sink previous;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An empty SDL software loop at the same size: clear and present. Its frames are timed beside
// the game's, one for one, so a machine that gets busier or quieter moves both alike.
class BareLoop {
 public:
  BareLoop()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  ~BareLoop() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  BareLoop(const BareLoop&) = delete;
  BareLoop& operator=(const BareLoop&) = delete;

  // Draws `frames` frames; the seconds they took.
  double frames(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      SDL_SetRenderDrawColor(renderer_, 250, 240, 220, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderPresent(renderer_);
    }
    return secondsSince(start);
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

int scenePosition(const eng::Engine& engine, const std::string& name) {
  for (std::size_t i = 0; i < engine.scenes().size(); ++i)
    if (engine.scenes()[i].name == name) return static_cast<int>(i);
  return 0;
}

// `seconds` of the game's frames against `bareSeconds` of as many bare ones.
void reportAgainstBaseline(benchmark::State& state, double seconds, double bareSeconds) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["game_ms"] = seconds * 1000 / iterations;  // the Time column holds both
  state.counters["bare_ms"] = bareSeconds * 1000 / iterations;
  state.counters["x_bare"] = seconds / bareSeconds;
}

enum class Frames { AsPlayed, Redrawn, Shaken };

void sceneFrames(benchmark::State& state, const std::string& scene, Frames frames) {
  QuietLog quiet;
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  {
    eng::headless::HeadlessBackend backend(FOODSTALL_SOURCE_ASSETS, kWidth, kHeight);
    BareLoop bare;
    double bareSeconds = 0;
    eng::Engine engine;
    registerGameScenes(engine);
    backend.attach(engine);
    engine.LoadSceneNow(scenePosition(engine, scene));
    for (int i = 0; i < kWarmFrames; ++i) engine.step(backend.frameDelta());  // the art is rasterised
    long drawn = 0;
    double seconds = 0;
    const std::size_t uploadsBefore = backend.renderer()->uploads();
    long frame = 0;
    for (auto _ : state) {
      if (frames == Frames::Redrawn) backend.renderer()->invalidate();
      // The camera shakes on and on, half a second at a time: the world moves under the canvas.
      if (frames == Frames::Shaken && frame++ % 30 == 0 && eng::Camera::main())
        eng::DOShakePosition(eng::Camera::main()->gameObject(), 0.5f, 0.3f);
      const auto start = std::chrono::steady_clock::now();
      engine.step(backend.frameDelta());
      backend.present();
      benchmark::DoNotOptimize(backend.frame());  // every drawing done
      seconds += secondsSince(start);
      drawn += backend.lastFrameDrawn();
      bareSeconds += bare.frames(1);
    }
    state.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
    state.counters["uploads"] = static_cast<double>(backend.renderer()->uploads() - uploadsBefore) /
                                static_cast<double>(state.iterations());
    reportAgainstBaseline(state, seconds, bareSeconds);
  }
  PlayerPrefs::Use(nullptr);
}

void BM_SceneFrame(benchmark::State& state, const char* scene) { sceneFrames(state, scene, Frames::AsPlayed); }
void BM_SceneRedraw(benchmark::State& state, const char* scene) { sceneFrames(state, scene, Frames::Redrawn); }
void BM_CameraShake(benchmark::State& state, const char* scene) { sceneFrames(state, scene, Frames::Shaken); }
BENCHMARK_CAPTURE(BM_SceneFrame, main_menu, "2_Main Menu")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrame, cook, "4_Cook")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrame, eating, "6_Eating Scene")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneRedraw, main_menu, "2_Main Menu")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneRedraw, cook, "4_Cook")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneRedraw, eating, "6_Eating Scene")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CameraShake, cook, "4_Cook")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CameraShake, eating, "6_Eating Scene")->Unit(benchmark::kMillisecond)->UseRealTime();

// A scene's first frame on a fresh install, timed in a new engine each time: `reach` plays
// from there until the scene's load has happened. `made` counts the rasters that frame made.
template <class Reach>
void firstFrames(benchmark::State& state, Reach reach) {
  QuietLog quiet;
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  BareLoop bare;
  constexpr int kBareFrames = 10;
  double seconds = 0, bareSeconds = 0;
  std::size_t made = 0;
  for (auto _ : state) {
    eng::headless::HeadlessBackend backend(FOODSTALL_SOURCE_ASSETS, kWidth, kHeight);
    eng::Engine engine;
    registerGameScenes(engine);
    backend.attach(engine);
    reach(engine, backend);
    const std::size_t before = backend.renderer()->textures().made();
    const auto start = std::chrono::steady_clock::now();
    engine.step(backend.frameDelta());
    backend.present();
    benchmark::DoNotOptimize(backend.frame());
    seconds += secondsSince(start);
    made += backend.renderer()->textures().made() - before;
    bareSeconds += bare.frames(kBareFrames) / kBareFrames;
  }
  state.counters["made"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  reportAgainstBaseline(state, seconds, bareSeconds);
  PlayerPrefs::Use(nullptr);
}

void BM_FirstVisitFrame(benchmark::State& state, const char* scene, bool listed) {
  firstFrames(state, [&](eng::Engine& engine, eng::headless::HeadlessBackend& backend) {
    // The loading screen loads the scene itself once its bar is full, having said it comes next.
    LoadingRequest::SceneName = listed ? scene : "";
    engine.LoadSceneNow(1);  // the loading screen
    const int target = scenePosition(engine, scene);
    for (int frame = 0; frame < 600 && engine.activeSceneIndex() != target; ++frame) {
      if (!listed && frame == 300) engine.LoadScene(target);
      engine.step(backend.frameDelta());
    }
  });
  LoadingRequest::SceneName.clear();
}
BENCHMARK_CAPTURE(BM_FirstVisitFrame, cook_listed, "4_Cook", true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstVisitFrame, cook_unlisted, "4_Cook", false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstVisitFrame, main_menu_listed, "2_Main Menu", true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstVisitFrame, main_menu_unlisted, "2_Main Menu", false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LoadingScreenFirstFrame(benchmark::State& state, bool expected) {
  firstFrames(state, [&](eng::Engine& engine, eng::headless::HeadlessBackend& backend) {
    constexpr int kMenuFrames = 120, kDelayFrames = 18;  // the shortest delay before a loading screen, 0.3 s
    engine.LoadSceneNow(scenePosition(engine, "2_Main Menu"));
    for (int frame = 0; frame < kMenuFrames; ++frame) {
      if (expected && frame == kMenuFrames - kDelayFrames) engine.expectScene("#1");
      engine.step(backend.frameDelta());
    }
    engine.LoadScene(1);
    engine.step(backend.frameDelta());  // the load, at the end of the frame
  });
}
BENCHMARK_CAPTURE(BM_LoadingScreenFirstFrame, expected, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_LoadingScreenFirstFrame, unexpected, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// From no engine, no backend and no scene to the first frame of the start-up scene drawn,
// beside the same for a bare SDL software renderer: on a fresh install (every raster made
// from its SVG), and on a later start that reads the big rasters an earlier one kept.
void BM_StartToFirstFrame(benchmark::State& state, bool keptRasters) {
  QuietLog quiet;
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  double bare = 0;
  for (int i = 0; i < 10; ++i) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Init(0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    bare += secondsSince(start) / 10;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
  }
  const std::filesystem::path rasters = std::filesystem::temp_directory_path() / ("bench-rasters-" + std::to_string(::getpid()));
  const auto firstFrame = [&] {
    eng::headless::HeadlessBackend backend(FOODSTALL_SOURCE_ASSETS, kWidth, kHeight);
    if (keptRasters) backend.keepRastersIn(rasters);
    eng::Engine engine;
    registerGameScenes(engine);
    backend.attach(engine);
    engine.LoadSceneNow(0);
    engine.step(backend.frameDelta());
    backend.present();
    benchmark::DoNotOptimize(backend.frame());
  };
  if (keptRasters) firstFrame();  // the start that keeps them
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    firstFrame();
    seconds += secondsSince(start);
  }
  std::filesystem::remove_all(rasters);
  state.counters["bare_ms"] = bare * 1000;
  state.counters["x_bare"] = seconds / static_cast<double>(state.iterations()) / bare;
  PlayerPrefs::Use(nullptr);
}
BENCHMARK_CAPTURE(BM_StartToFirstFrame, fresh_install, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartToFirstFrame, kept_rasters, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
