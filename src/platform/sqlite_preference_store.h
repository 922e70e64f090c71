#pragma once
// The device's preference store: DATA_DIR/prefs.sqlite3, one row per key. Every write is its own
// transaction and is on disk when the call returns; reads come from a copy loaded at open.
//
// A file that is not a readable store (not a database, another schema, pages that cannot be read)
// is renamed to "prefs.sqlite3.damaged-<UTC time>" and a fresh store starts. A single row of an
// unknown kind or a value of the wrong type is skipped with an error line and left in the file.
// When no store can be opened at all, reads see nothing and every write fails with an error line.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // The clock only names files that are moved aside.
  explicit SqlitePreferenceStore(const std::filesystem::path& dataDir,
                                 Clock clock = [] { return std::chrono::system_clock::now(); });
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  static constexpr const char* kFileName = "prefs.sqlite3";
  const std::filesystem::path& file() const { return file_; }

 protected:
  const PrefValue* find(std::string_view key) const override;
  bool put(std::string_view key, PrefValue value) override;

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  enum class OpenOutcome { Opened, Damaged, Failed };

  void open(const Clock& clock);
  OpenOutcome tryOpen(std::string& reason);
  OpenOutcome checkSchema(bool& fresh, std::string& reason);
  OpenOutcome loadRows(std::string& reason);
  void close();

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
  PrefMap cache_;
};
