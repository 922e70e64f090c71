// Wall time and peak memory of twenty whole orders played headless by the autoplay player,
// beside the game time they take, so the speed-up over real time is one figure.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/log.h"

namespace {

// The real seconds since launch of the last analytics event: the game time the run covered.
double lastEventSeconds(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  const auto at = last.find("\"t\":");
  return at == std::string::npos ? 0 : std::stod(last.substr(at + 4));
}

void BM_Autoplay20Orders(benchmark::State& state) {
  auto previous = eng::log::setSink([](eng::log::Level, std::string_view) {});
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto dir = std::filesystem::temp_directory_path() / ("bench-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    CommandLine options;
    options.headless = true;
    options.autoplay = 20;
    options.seed = 7;
    options.dataDir = dir.string();
    state.ResumeTiming();
    if (runGame(options, FOODSTALL_SOURCE_ASSETS) != 0) state.SkipWithError("the autoplay run failed");
    state.PauseTiming();
    gameSeconds = lastEventSeconds(dir / "analytics.jsonl");
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  eng::log::setSink(std::move(previous));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["game_seconds"] = gameSeconds;
  state.counters["speedup"] =
      benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Autoplay20Orders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
