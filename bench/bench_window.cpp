// The windowed game as a player starts it (the real binary, one launch per run), each figure
// beside a bare SDL program measured in the same run (this binary started again in a bare
// mode, drawing with the same renderer the game picks), so `x_bare` is the ratio. Needs a
// display: run it under `xvfb-run -a`.
//   start:   launch to the first presented frame (the log line the window writes then);
//            bare: a window cleared and presented once
//   exit:    the game's own exit, from the end of its --seconds to the process gone
//   still:   CPU share of one core on the still main menu (bare: a window waiting on events),
//            and on the main menu under the calendar that opened itself (a glow turning)
//   cooking: CPU share of one core in the cooking scene, reached by script from a fresh
//            install (bare: a full redraw of the window at 60 Hz)
//   memory:  peak resident memory through the main menu and one whole order by the autoplay
//            player, in a 540 x 960 window (bare: a window of that size presented once)
// FOODSTALL_BENCH_SMOKE=1 makes every run short (CI checks that they run, not their figures).
#include "game_launch.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/window_renderer.h"
#include "platform/player_prefs.h"
#include "platform/sqlite_preference_store.h"

extern char** environ;

namespace {

using bench::gameBinary;
using bench::smoke;

namespace fs = std::filesystem;

std::string self;  // this binary, for the bare modes

struct Child {
  pid_t pid = 0;
  bool ok = false;
  double wallSeconds = 0;
  long peakKiB = 0;
};

pid_t launch(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  return posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? child : 0;
}

Child finish(pid_t pid, std::chrono::steady_clock::time_point started) {
  Child result{pid};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  result.peakKiB = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

Child run(const std::vector<std::string>& args) {
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = launch(args);
  if (pid == 0) return {};
  return finish(pid, started);
}

// Seconds from `started` until `log` holds `marker`; -1 when the child ends or `limit` seconds
// pass first. The log is polled every 2 ms.
double untilLogged(pid_t pid, const fs::path& log, const std::string& marker, std::chrono::steady_clock::time_point started,
                   double limit) {
  for (;;) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find(marker) != std::string::npos) return elapsed;
    int status = 0;
    if (elapsed > limit || waitpid(pid, &status, WNOHANG) == pid) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Seconds of CPU (user and system) the process has used so far.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// CPU share of one core over `seconds`, from `settle` seconds after launch or, with a marker,
// after `log` holds it.
double cpuShare(const std::vector<std::string>& args, double settle, double seconds, const fs::path& log = {},
                const std::string& marker = {}) {
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = launch(args);
  if (pid == 0) return -1;
  if (!marker.empty() && untilLogged(pid, log, marker, started, 300) < 0) {
    finish(pid, started);
    return -1;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const double before = cpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double share = (cpuSeconds(pid) - before) / seconds;
  kill(pid, SIGTERM);
  finish(pid, started);
  return share;
}

// A data folder whose store goes straight to the main menu, past the introduction and tutorial,
// with the calendar already seen (a still main menu), or not (it opens itself over the menu,
// its present's glow turning and its picture pulsing).
fs::path returningPlayer(bool calendarSeen = true) {
  const fs::path dir = fs::temp_directory_path() / ("bench-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  SqlitePreferenceStore store(dir);
  PlayerPrefs::Use(&store);
  PlayerPrefs::SetInt("firstentry", 0);
  PlayerPrefs::SetInt("tutorialsetup", 0);
  PlayerPrefs::SetInt("Tut", 1);
  if (calendarSeen) PlayerPrefs::SetString("Firsttime", "no");
  PlayerPrefs::Use(nullptr);
  return dir;
}

std::vector<std::string> game(const fs::path& dir, std::vector<std::string> extra) {
  std::vector<std::string> args{gameBinary(), "--data-dir", dir.string(), "--log", (dir / "log.txt").string(), "--seed", "7"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The bare program writes "presented" to `log` once its window shows its first frame.
std::vector<std::string> bare(const std::string& mode, double seconds, const fs::path& log = "/dev/null") {
  return {self, mode, std::to_string(seconds), log.string()};
}

// A fresh install played by script (the introduction, an order taken, the wash) into the
// cooking scene, where the script ends and the game runs on by itself.
fs::path scriptToTheCookingScene(const fs::path& dir) {
  const fs::path lib = fs::path(FOODSTALL_SOURCE_ASSETS).parent_path() / "tests/e2e/lib";
  const fs::path script = dir.string() + "-cook.txt";
  std::ofstream out(script);
  for (const char* part : {"introduction.txt", "take_order.txt", "serve_order.txt"}) {
    std::ifstream in(lib / part);
    for (std::string line; std::getline(in, line);) {
      out << line << "\n";
      if (line.starts_with("wait-scene 4_Cook")) return script;
    }
  }
  return script;
}

void report(benchmark::State& state, const char* unit, double figure, double baseline) {
  state.counters[unit] = figure;
  state.counters[std::string("bare_") + unit] = baseline;
  state.counters["x_bare"] = baseline > 0 ? figure / baseline : 0;
}

void BM_WindowStartToFirstFrame(benchmark::State& state) {
  const fs::path dir = returningPlayer();
  const fs::path bareLog = dir.string() + "-bare.log";
  double game_s = 0, bare_s = 0;
  for (auto _ : state) {
    fs::remove(dir / "log.txt");
    fs::remove(bareLog);
    auto started = std::chrono::steady_clock::now();
    const pid_t g = launch(game(dir, {"--seconds", "5"}));
    const double gameSeconds = g ? untilLogged(g, dir / "log.txt", "window: first frame presented", started, 60) : -1;
    if (g) kill(g, SIGTERM), finish(g, started);
    started = std::chrono::steady_clock::now();
    const pid_t b = launch(bare("--bare-present", 5, bareLog));
    const double bareSeconds = b ? untilLogged(b, bareLog, "presented", started, 60) : -1;
    if (b) kill(b, SIGTERM), finish(b, started);
    if (gameSeconds < 0 || bareSeconds < 0) {
      state.SkipWithError("a launch failed (is there a display?)");
      break;
    }
    game_s += gameSeconds;
    bare_s += bareSeconds;
  }
  report(state, "ms", game_s * 1000 / state.iterations(), bare_s * 1000 / state.iterations());
  fs::remove_all(dir);
  fs::remove(bareLog);
}
BENCHMARK(BM_WindowStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The game's own exit: launch to the process gone with --seconds 0.001, less launch to its first
// presented frame.
void BM_WindowExit(benchmark::State& state) {
  const fs::path dir = returningPlayer();
  double exit_s = 0;
  for (auto _ : state) {
    fs::remove(dir / "log.txt");
    const auto started = std::chrono::steady_clock::now();
    const pid_t g = launch(game(dir, {"--seconds", "0.001"}));
    const double firstFrame = g ? untilLogged(g, dir / "log.txt", "window: first frame presented", started, 60) : -1;
    const Child ended = g ? finish(g, started) : Child{};
    if (firstFrame < 0 || !ended.ok) {
      state.SkipWithError("a launch failed (is there a display?)");
      break;
    }
    exit_s += ended.wallSeconds - firstFrame;
  }
  state.counters["ms"] = exit_s * 1000 / state.iterations();
  fs::remove_all(dir);
}
BENCHMARK(BM_WindowExit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void windowCpu(benchmark::State& state, bool calendarSeen) {
  const fs::path dir = returningPlayer(calendarSeen);
  const double settle = smoke() ? 1 : 6, seconds = smoke() ? 1 : 10;
  for (auto _ : state) {
    const double g = cpuShare(game(dir, {"--seconds", std::to_string(settle + seconds + 1)}), settle, seconds);
    const double b = cpuShare(bare("--bare-wait", settle + seconds + 1), settle, seconds);
    if (g < 0 || b < 0) {
      state.SkipWithError("a launch failed (is there a display?)");
      break;
    }
    report(state, "cpu_percent", g * 100, b * 100);
  }
  fs::remove_all(dir);
}
void BM_WindowStillScreenCpu(benchmark::State& state) { windowCpu(state, true); }
BENCHMARK(BM_WindowStillScreenCpu)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
// Not still: what drawing only the turning and pulsing parts costs in a window.
void BM_WindowCalendarOpenCpu(benchmark::State& state) { windowCpu(state, false); }
BENCHMARK(BM_WindowCalendarOpenCpu)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// In the cooking scene, reached by script; the bare loop redraws the whole window at 60 Hz.
void BM_WindowCookingCpu(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("bench-window-cook-" + std::to_string(::getpid()));
  const double seconds = smoke() ? 1 : 10;
  for (auto _ : state) {
    fs::remove_all(dir);
    const fs::path script = scriptToTheCookingScene(dir);
    const double g = cpuShare(game(dir, {"--script", script.string(), "--seconds", "300"}), 1.5, seconds,
                              dir / "log.txt", "scene: 4_Cook");
    const double b = cpuShare(bare("--bare-redraw", seconds + 2), 1, seconds);
    if (g < 0 || b < 0) {
      state.SkipWithError("a launch or the script failed (is there a display?)");
      break;
    }
    report(state, "cpu_percent", g * 100, b * 100);
    fs::remove(script);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_WindowCookingCpu)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_WindowPeakMemory(benchmark::State& state) {
  const fs::path dir = returningPlayer();
  // The size of the bare window, whatever the screen: pictures and surfaces grow with it.
  std::ofstream(dir / "window.txt") << "540 960\n";
  for (auto _ : state) {
    const Child g = run(game(dir, smoke() ? std::vector<std::string>{"--seconds", "5"} : std::vector<std::string>{"--autoplay", "1"}));
    const Child b = run(bare("--bare-wait", 1));
    if (!g.ok || !b.ok) {
      state.SkipWithError("a launch failed (is there a display?)");
      break;
    }
    report(state, "peak_mb", static_cast<double>(g.peakKiB) / 1024, static_cast<double>(b.peakKiB) / 1024);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_WindowPeakMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The bare SDL program: a window with the renderer the game would pick, cleared and
// presented once ("presented" goes to the log then), then waiting on events until the time
// is up (--bare-present, --bare-wait) or redrawing the whole window at 60 Hz (--bare-redraw).
int bareProgram(const std::string& mode, double seconds, const std::string& log) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? eng::sdl::createWindowRenderer(window) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 250, 240, 220, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::ofstream(log) << "presented\n";
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  SDL_Event event;
  if (mode == "--bare-redraw") {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    bool quit = false;
    for (Uint64 due = SDL_GetTicks64(); !quit && SDL_GetTicks64() < end; due += 1000 / 60) {
      SDL_SetRenderTarget(renderer, frame);
      SDL_RenderClear(renderer);
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, frame, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      while (!quit && SDL_GetTicks64() < due + 1000 / 60)
        quit = SDL_WaitEventTimeout(&event, 1) && event.type == SDL_QUIT;
    }
    SDL_DestroyTexture(frame);
  } else {
    while (SDL_GetTicks64() < end)
      if (SDL_WaitEventTimeout(&event, 100) && event.type == SDL_QUIT) break;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  self = fs::absolute(argv[0]).string();
  if (argc == 4 && std::string(argv[1]).starts_with("--bare-")) return bareProgram(argv[1], std::atof(argv[2]), argv[3]);
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
