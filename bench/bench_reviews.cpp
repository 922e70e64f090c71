// The main menu opened with many stored reviews: the time to build it and what its reviews
// panel costs. Only the cards in the panel's window exist, so the cost stays flat as the list
// grows (it once made every card: 30,000 reviews took 255 MB), and the list is read from the
// store once per run (it was parsed at every opening). Beside it: that one read, and an order
// storing its review in the device store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "platform/review_list.h"
#include "platform/sqlite_preference_store.h"
#include "scenes/scene_list.h"
#include "scenes/scene_sounds.h"

namespace {

constexpr int kMainMenu = 2;

// Resident memory in MB, from the kernel's own count.
double residentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * 4096 / (1024 * 1024);
}

int objectCount(const eng::Engine& engine) {
  int count = 0;
  engine.forEachObject([&count](eng::GameObject&) { ++count; }, true);
  return count;
}

std::vector<RewvieDetail> sampleReviews(std::int64_t count) {
  std::vector<RewvieDetail> reviews;
  for (int i = 0; i < count; ++i) reviews.push_back({i % 3 + 1, "Review number " + std::to_string(i), i % 2 == 0});
  return reviews;
}

void BM_MainMenuWithStoredReviews(benchmark::State& state) {
  const auto previousSink = eng::log::setSink([](eng::log::Level, std::string_view) {});
  for (auto name : scenes::kSoundClipNames) eng::AudioClips::add(std::string(name), 1);
  eng::AudioClips::add(std::string(scenes::kMusicClipName), 17);
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  PlayerPrefs::SetReviewList("listofreview", sampleReviews(state.range(0)));

  double grown = 0;
  int objects = 0;
  for (auto _ : state) {
    const double before = residentMegabytes();
    eng::Engine engine;
    registerGameScenes(engine);
    engine.LoadSceneNow(kMainMenu);
    engine.step(1 / 60.f);
    grown = residentMegabytes() - before;
    objects = objectCount(engine);
  }
  state.counters["objects"] = objects;
  state.counters["rss_grown_MB"] = grown;
  PlayerPrefs::Use(nullptr);
  eng::AudioClips::clear();
  eng::log::setSink(previousSink);
}
BENCHMARK(BM_MainMenuWithStoredReviews)->Arg(30)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// What the first opening of a run pays once: the stored list parsed.
void BM_ReviewListReadOnce(benchmark::State& state) {
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  PlayerPrefs::SetReviewList("listofreview", sampleReviews(state.range(0)));
  for (auto _ : state) {
    ReviewList::Forget();
    benchmark::DoNotOptimize(ReviewList::All()->size());
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_ReviewListReadOnce)->Arg(30)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// One order's review appended and saved in the device store, in its own transaction.
void BM_OrderStoresItsReview(benchmark::State& state) {
  const auto previousSink = eng::log::setSink([](eng::log::Level, std::string_view) {});
  std::string folder = (std::filesystem::temp_directory_path() / "foodstall-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return state.SkipWithError("no scratch folder");
  {
    SqlitePreferenceStore store(folder);
    PlayerPrefs::Use(&store);
    PlayerPrefs::SetReviewList("listofreview", sampleReviews(state.range(0)));
    ReviewList::Append({3, "warm-up", true});  // the run's first append encodes the list once
    for (auto _ : state) ReviewList::Append({3, "Yummy!", true});
    PlayerPrefs::Use(nullptr);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  eng::log::setSink(previousSink);
}
BENCHMARK(BM_OrderStoresItsReview)->Arg(30)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
