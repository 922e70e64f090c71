// The windowed game as a player starts it (the real binary, one launch per run), each figure
// beside a bare SDL program measured in the same run (this binary started again in a bare
// mode), so `x_bare` is the ratio. Needs a display: run it under `xvfb-run -a`.
//   start:  launch to exit after the first presented frame (game: --seconds 0.001)
//   still:  CPU share of one core on the still main menu (bare: a window waiting on events),
//           and on the main menu under the calendar that opened itself (a glow turning)
//   memory: peak resident memory through the main menu and one whole order by the autoplay
//           player (bare: a window presented once)
// FOODSTALL_BENCH_SMOKE=1 makes every run short (CI checks that they run, not their figures).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/player_prefs.h"
#include "platform/sqlite_preference_store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string self;  // this binary, for the bare modes

bool smoke() {
  const char* value = std::getenv("FOODSTALL_BENCH_SMOKE");
  return value && *value && std::string(value) != "0";
}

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

// CPU share of one core between `settle` and `settle + seconds` after launch.
double cpuShare(const std::vector<std::string>& args, double settle, double seconds) {
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = launch(args);
  if (pid == 0) return -1;
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const double before = cpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double share = (cpuSeconds(pid) - before) / seconds;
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
  std::vector<std::string> args{FOODSTALL_BINARY, "--data-dir", dir.string(), "--log", (dir / "log.txt").string(), "--seed", "7"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

std::vector<std::string> bare(const std::string& mode, double seconds) {
  return {self, mode, std::to_string(seconds)};
}

void report(benchmark::State& state, const char* unit, double figure, double baseline) {
  state.counters[unit] = figure;
  state.counters[std::string("bare_") + unit] = baseline;
  state.counters["x_bare"] = baseline > 0 ? figure / baseline : 0;
}

void BM_WindowStartToFirstFrame(benchmark::State& state) {
  const fs::path dir = returningPlayer();
  double game_s = 0, bare_s = 0;
  for (auto _ : state) {
    const Child g = run(game(dir, {"--seconds", "0.001"}));
    const Child b = run(bare("--bare-present", 0));
    if (!g.ok || !b.ok) {
      state.SkipWithError("a launch failed (is there a display?)");
      break;
    }
    game_s += g.wallSeconds;
    bare_s += b.wallSeconds;
  }
  report(state, "ms", game_s * 1000 / state.iterations(), bare_s * 1000 / state.iterations());
  fs::remove_all(dir);
}
BENCHMARK(BM_WindowStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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

void BM_WindowPeakMemory(benchmark::State& state) {
  const fs::path dir = returningPlayer();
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

// The bare SDL program: a window with the renderer SDL picks, cleared and presented once, then
// (for --bare-wait) waiting on events until the time is up.
int bareProgram(const std::string& mode, double seconds) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 250, 240, 220, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (mode == "--bare-wait") {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    SDL_Event event;
    while (SDL_GetTicks64() < end) SDL_WaitEventTimeout(&event, 100);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  self = fs::absolute(argv[0]).string();
  if (argc == 3 && std::string(argv[1]).starts_with("--bare-")) return bareProgram(argv[1], std::atof(argv[2]));
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
