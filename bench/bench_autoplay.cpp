// Wall time and peak memory of twenty whole orders played headless by the autoplay player (the
// real binary, one launch per run), beside the game time they take, so the speed-up over real
// time is one figure.
#include "game_launch.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using bench::gameBinary;
using bench::smoke;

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
  const auto dir = std::filesystem::temp_directory_path() / ("bench-autoplay-" + std::to_string(::getpid()));
  double gameSeconds = 0;
  long peakKiB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    const std::string binary = gameBinary();
    std::vector<std::string> args{binary, "--headless", "--autoplay", smoke() ? "2" : "20", "--seed", "7",
                                  "--data-dir",     dir.string(), "--log",      (dir.string() + ".log")};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    state.ResumeTiming();
    pid_t child = 0;
    if (posix_spawn(&child, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the game");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    state.PauseTiming();
    peakKiB = std::max(peakKiB, usage.ru_maxrss);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    gameSeconds = lastEventSeconds(dir / "analytics.jsonl");
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".log");
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the autoplay run failed");
      break;
    }
  }
  state.counters["game_seconds"] = gameSeconds;
  state.counters["speedup"] =
      benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_mb"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK(BM_Autoplay20Orders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(smoke() ? 1 : 3);

}  // namespace

BENCHMARK_MAIN();
