// The store file's bytes (and, when the input says so, a write-ahead log beside it): the game
// opens whatever it finds, reads every key, and can then save. A file it cannot use is moved
// aside unchanged, never deleted, and a write made after opening is there at the next start.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/list_record.h"
#include "platform/pref_keys.h"
#include "platform/sqlite_preference_store.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys the file holds, as another program reading it would list them.
std::vector<std::string> storedKeys(const fs::path& file) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &query, nullptr) == SQLITE_OK) {
      while (sqlite3_step(query) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        if (text != nullptr) keys.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(query, 0)));
      }
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return keys;
}

void readEverything(const PreferenceStore& store, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    (void)store.hasKey(key);
    (void)store.getInt(key);
    (void)store.getFloat(key);
    const std::string text = store.getString(key);
    (void)list_record::decodeIntList(text);
    (void)list_record::decodeReviewList(text);
  }
}

// A file moved aside must be the one that was there, byte for byte.
void requireMovedAsideUnchanged(const fs::path& dir, const std::string& original) {
  const std::string prefix = std::string(SqlitePreferenceStore::kFileName) + ".damaged-";
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
    if (name.rfind(prefix, 0) != 0 || companion) continue;
    const std::string moved = readBytes(entry.path());
    std::size_t at = 0;
    while (at < moved.size() && at < original.size() && moved[at] == original[at]) ++at;
    fuzz::require(moved == original, "the store moved aside to " + name + " was changed: " +
                                         std::to_string(original.size()) + " bytes became " +
                                         std::to_string(moved.size()) + ", first difference at " + std::to_string(at));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchDir dir;
  fuzz::collectLog().clear();
  dir.clear();
  FuzzedDataProvider input(data, size);
  const bool withWal = input.ConsumeBool();
  const std::string wal = withWal ? input.ConsumeRandomLengthString(size) : "";
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const fs::path file = dir.path() / SqlitePreferenceStore::kFileName;
  std::ofstream(file, std::ios::binary) << bytes;
  if (withWal) std::ofstream(dir.path() / (std::string(SqlitePreferenceStore::kFileName) + "-wal"), std::ios::binary) << wal;

  std::vector<std::string> keys = storedKeys(file);
  for (const std::string_view key : {pref_keys::TotalCash, pref_keys::ProgressBar, pref_keys::gender,
                                     pref_keys::foodlist, pref_keys::listofreview, pref_keys::TotalOders})
    keys.emplace_back(key);
  {
    SqlitePreferenceStore store(dir.path());
    readEverything(store, keys);
    requireMovedAsideUnchanged(dir.path(), bytes);
    fuzz::require(store.setInt("fuzz-probe", 7), "the opened store refuses a write");
    fuzz::require(store.getInt("fuzz-probe") == 7, "a written value does not read back");
  }
  SqlitePreferenceStore reopened(dir.path());
  fuzz::require(reopened.getInt("fuzz-probe") == 7, "a written value is gone at the next start");
  readEverything(reopened, storedKeys(file));
  return 0;
}
