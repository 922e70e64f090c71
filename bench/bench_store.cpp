// The preference store against a bare SQLite statement doing the same work, so the ratio shows
// what the store's cache and bookkeeping cost on top of SQLite itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite_preference_store.h"

namespace {

constexpr int kKeyCount = 1000;

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and path_
    // takes the result only when the folder was made.
    std::string pattern = (std::filesystem::temp_directory_path() / "foodstall-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    // With an error code, a failed removal is reported there rather than thrown, since an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::vector<std::string>& keys() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    for (int i = 0; i < kKeyCount; ++i) result.push_back("foodintro" + std::to_string(i));
    return result;
  }();
  return names;
}

// The store's table and settings, driven directly.
class BareSqlite {
 public:
  explicit BareSqlite(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    // No transaction is opened around the writes, so each setInt commits on its own, and with
    // synchronous=FULL each commit waits for the log to be synced.
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                 "kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    // A key's first write inserts its row and later ones update it, so a long run never holds more
    // than kKeyCount rows.
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, 'int', ?2) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &write_, nullptr);
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 'int'", -1, &read_, nullptr);
  }
  ~BareSqlite() {
    // Statements go before the connection: sqlite3_close refuses to close while one is still
    // prepared.
    sqlite3_finalize(write_);
    sqlite3_finalize(read_);
    sqlite3_close(db_);
  }

  void setInt(const std::string& key, int value) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay unchanged
    // until the step is done.
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(write_, 2, value);
    sqlite3_step(write_);
    // A stepped statement must be reset before it accepts new bindings, or the next call's binds
    // would fail.
    sqlite3_reset(write_);
  }

  int getInt(const std::string& key) {
    sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The column is read before the reset, which ends the row. A key with no int row gives 0.
    const int value = sqlite3_step(read_) == SQLITE_ROW ? sqlite3_column_int(read_, 0) : 0;
    sqlite3_reset(read_);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
};

template <typename Store>
void writeInts(benchmark::State& state, Store& store) {
  int i = 0;
  for (auto _ : state) {
    // Keys come round every 1000 writes but the value keeps rising: write 1003 puts 1003 in key 3,
    // which held 3. No write repeats the value already stored.
    store.setInt(keys()[i % kKeyCount], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

template <typename Store>
void readInts(benchmark::State& state, Store& store) {
  // Every key is filled before timing starts, so each timed read finds a value and none measures a
  // miss.
  for (int i = 0; i < kKeyCount; ++i) store.setInt(keys()[i], i);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getInt(keys()[i % kKeyCount]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_StoreWriteInt(benchmark::State& state) {
  // Declared before the store, so it is destroyed after it: the database is closed by the time its
  // folder is removed.
  ScratchDir dir;
  SqlitePreferenceStore store(dir.path());
  writeInts(state, store);
}

void BM_BareSqliteWriteInt(benchmark::State& state) {
  ScratchDir dir;
  BareSqlite store(dir.path() / "prefs.sqlite3");
  writeInts(state, store);
}

void BM_StoreReadInt(benchmark::State& state) {
  ScratchDir dir;
  SqlitePreferenceStore store(dir.path());
  readInts(state, store);
}

void BM_BareSqliteReadInt(benchmark::State& state) {
  ScratchDir dir;
  BareSqlite store(dir.path() / "prefs.sqlite3");
  readInts(state, store);
}

BENCHMARK(BM_StoreWriteInt);
BENCHMARK(BM_BareSqliteWriteInt);
BENCHMARK(BM_StoreReadInt);
BENCHMARK(BM_BareSqliteReadInt);

}  // namespace

BENCHMARK_MAIN();
