// What the store's full sync promises, shown on a disk that loses its power (a SIGKILL cannot
// show it: the page cache survives a killed process). At any point of a run of saves (a fresh
// store made, values replaced one by one or a few together in a group, the store closed and
// opened again), the store found when the power comes back passes SQLite's integrity check, is
// not moved aside as damaged, accepts a save, and holds every value whose save had returned;
// the save the cut interrupted may be there or not, but a group's values are there all or none. FOODSTALL_POWER_LOSS_POINTS sets how many cut points are tried (default 300).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "durability/power_loss_vfs.h"
#include "platform/sqlite_preference_store.h"
#include "platform/store_test_support.h"

namespace {

// One save, a group of saves, or (with none) closing the store and opening it again.
struct Step {
  std::map<std::string, PrefValue> writes;
};

std::vector<Step> makeRun(std::mt19937& random) {
  static const char* const kKeys[] = {"TotalCash", "ProgressBar", "gender", "listofreview", "foodlist", "TotalOders"};
  std::vector<Step> steps;
  const int count = std::uniform_int_distribution<int>(5, 40)(random);
  const auto value = [&random]() -> PrefValue {
    const int kind = std::uniform_int_distribution<int>(1, 9)(random);
    if (kind <= 3) return std::int32_t(random());
    if (kind <= 5) return std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
    // Long texts spill over pages, as a long review list does.
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, kind == 9 ? 9000 : 60)(random);
    std::string text(length, ' ');
    for (char& c : text) c = static_cast<char>('a' + random() % 26);
    return text;
  };
  for (int i = 0; i < count; ++i) {
    const int shape = std::uniform_int_distribution<int>(0, 9)(random);
    Step step;
    const int writes = shape == 0 ? 0 : shape <= 7 ? 1 : std::uniform_int_distribution<int>(2, 4)(random);
    for (int w = 0; w < writes; ++w) step.writes.insert_or_assign(kKeys[std::uniform_int_distribution<int>(0, 5)(random)], value());
    steps.push_back(std::move(step));
  }
  return steps;
}

bool save(PreferenceStore& store, const std::string& key, const PrefValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return store.setInt(key, *integer);
  if (const auto* real = std::get_if<float>(&value)) return store.setFloat(key, *real);
  return store.setString(key, std::get<std::string>(value));
}

bool holds(const PreferenceStore& store, const std::string& key, const PrefValue& value) {
  if (!store.hasKey(key)) return false;
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return store.getInt(key) == *integer;
  if (const auto* real = std::get_if<float>(&value)) return store.getFloat(key) == *real;
  return store.getString(key) == std::get<std::string>(value);
}

std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    else
      verdict = sqlite3_errmsg(db);
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return verdict;
}

bool anyMovedAside(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

// A step of several writes is one group.
bool save(PreferenceStore& store, const Step& step) {
  if (step.writes.size() == 1) return save(store, step.writes.begin()->first, step.writes.begin()->second);
  store.beginGroup();
  for (const auto& [key, value] : step.writes) save(store, key, value);
  return store.endGroup();
}

// What the run saved: the last value of each key whose save returned, and the save the cut hit.
struct Saved {
  std::map<std::string, PrefValue> returned;
  std::optional<Step> interrupted;
};

// Plays the steps until the power goes; returns what had been saved by then.
Saved play(const std::vector<Step>& steps, const std::filesystem::path& dir, PowerLossVfs& disk) {
  Saved saved;
  auto store = std::make_unique<SqlitePreferenceStore>(dir);
  for (const Step& step : steps) {
    if (disk.powerCut()) break;
    if (step.writes.empty()) {
      store.reset();
      store = std::make_unique<SqlitePreferenceStore>(dir);
      continue;
    }
    if (save(*store, step)) {
      for (const auto& [key, value] : step.writes) saved.returned.insert_or_assign(key, value);
    } else {
      saved.interrupted = step;
      break;
    }
  }
  return saved;
}

int cutPoints() {
  const char* text = std::getenv("FOODSTALL_POWER_LOSS_POINTS");
  const int points = text != nullptr ? std::atoi(text) : 0;
  return points > 0 ? points : 300;
}

TEST(PowerLossTest, EverySaveThatReturnedSurvivesLosingPowerAtAnyPoint) {
  ErrorLog errors;  // the cut makes the store say it cannot save; that is expected here
  PowerLossVfs disk;
  const int points = cutPoints();
  for (int point = 0; point < points && !testing::Test::HasFailure(); ++point) {
    std::mt19937 random(static_cast<unsigned>(point));
    const std::vector<Step> steps = makeRun(random);
    long total = 0;
    {
      TempDir whole;
      const long before = disk.operations();
      play(steps, whole.path(), disk);
      total = disk.operations() - before;
    }
    const long cut = std::uniform_int_distribution<long>(1, total)(random);
    SCOPED_TRACE("cut point " + std::to_string(point) + ": operation " + std::to_string(cut) + " of " +
                 std::to_string(total));

    TempDir dir;
    disk.cutPowerAt(disk.operations() + cut);
    const Saved saved = play(steps, dir.path(), disk);
    ASSERT_TRUE(disk.powerCut()) << "a save failed before the power was cut: " << errors.lines.back();
    disk.restore(random);

    const std::filesystem::path file = dir.path() / SqlitePreferenceStore::kFileName;
    if (std::filesystem::exists(file)) {
      EXPECT_EQ(integrityOf(file), "ok");
    }
    errors.lines.clear();
    SqlitePreferenceStore after(dir.path());
    EXPECT_FALSE(anyMovedAside(dir.path())) << (errors.lines.empty() ? "" : errors.lines.front());
    std::size_t interruptedFound = 0;
    if (saved.interrupted) {
      for (const auto& [key, value] : saved.interrupted->writes) interruptedFound += holds(after, key, value) ? 1 : 0;
      EXPECT_TRUE(interruptedFound == 0 || interruptedFound == saved.interrupted->writes.size())
          << "half of a group: " << interruptedFound << " of " << saved.interrupted->writes.size();
    }
    for (const auto& [key, value] : saved.returned) {
      const bool interruptedHere = interruptedFound > 0 && saved.interrupted->writes.contains(key);
      EXPECT_TRUE(holds(after, key, value) || interruptedHere) << key << " lost its saved value";
    }
    EXPECT_TRUE(after.setInt("afterwards", 1)) << "the store refuses saves after the power came back";
  }
}

// The simulation itself: what was not synced is gone when the power comes back.
struct SyncCase {
  const char* synchronous;
  bool kept;
};

class PowerLossDiskTest : public testing::TestWithParam<SyncCase> {};

TEST_P(PowerLossDiskTest, LosesWhatWasNotSynced) {
  PowerLossVfs disk;
  TempDir dir;
  const std::filesystem::path file = dir.path() / "plain.sqlite3";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + GetParam().synchronous +
                            "; CREATE TABLE t(x); INSERT INTO t VALUES(1);";
  ASSERT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  disk.cutPowerAt(disk.operations() + 1);
  sqlite3_close(db);
  std::mt19937 random(1);
  disk.restore(random);

  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const int found = sqlite3_exec(db, "SELECT x FROM t", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(found == SQLITE_OK, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Modes, PowerLossDiskTest,
                         testing::Values(SyncCase{"FULL", true}, SyncCase{"OFF", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.synchronous); });

}  // namespace
