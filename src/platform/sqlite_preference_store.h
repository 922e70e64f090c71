#pragma once
// The device's preference store: DATA_DIR/prefs.sqlite3, one row per key. Every write is its own
// transaction and is on disk when the call returns; reads come from a copy loaded at open.
//
// A file that is not a readable store (not a database, another schema, pages that cannot be read)
// is renamed to "prefs.sqlite3.damaged-<UTC time>" and a fresh store starts. A value stored with
// another SQL type than its kind reads as its kind when it converts without loss (an integer
// float row 1 as 1.0, a number in a text row as its text); a row that does not, or of an unknown
// kind, is skipped with an error line and left in the file.
//
// A device that refuses writes (a read-only or full disk, a folder that cannot be made) does not
// stop the game: the value is kept in memory, one error line says progress cannot be saved, and
// every later write tries again to save all the values kept so far, in one transaction, and so
// does closing the store. A store that cannot be opened for writing is still read, with the
// newest values in its write-ahead log, when its file can be; one that cannot be read at all is
// never written by that run, so a fresh start cannot replace the progress it holds. Another
// connection holding the file is waited for up to the busy timeout.
//
// The folder is created private to the user (0700) and the store file 0600; SQLite gives its
// journal files the store file's mode.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr std::chrono::milliseconds kBusyTimeout{2000};

  // The clock only names files that are moved aside.
  explicit SqlitePreferenceStore(const std::filesystem::path& dataDir,
                                 Clock clock = [] { return std::chrono::system_clock::now(); },
                                 std::chrono::milliseconds busyTimeout = kBusyTimeout);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  static constexpr const char* kFileName = "prefs.sqlite3";
  const std::filesystem::path& file() const { return file_; }

  bool savesToDevice() const override { return upsert_ != nullptr && unsaved_.empty(); }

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
  // Reads the rows of a store that cannot be opened for writing, leaving its files as they are.
  // False when a store file is there but could not be read.
  bool readWithoutWriting();
  void close();

  // Saves every value kept only in memory; on failure says so once and keeps them.
  bool saveUnsaved();
  bool writeRow(const std::string& key, const PrefValue& value, std::string& problem);
  bool writeUnsavedInOneTransaction(std::string& problem);

  std::filesystem::path file_;
  std::chrono::milliseconds busyTimeout_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
  PrefMap cache_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose value in cache_ is not on disk
  bool reportedUnsaved_ = false;                // the current stretch of failures was logged
  bool neverSave_ = false;                      // the file found could not be read: it stays as it is
};
