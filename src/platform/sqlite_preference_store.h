#pragma once
// The device's preference store: DATA_DIR/prefs.sqlite3, one row per key. A write outside a
// group is its own transaction and is on disk when the call returns; a group's writes are one
// transaction at the group's end (the game's frame loop: durable within the frame). Reads come
// from a copy loaded at open.
//
// A file that is not a readable store (not a database, another schema, pages that cannot be read)
// is renamed to "prefs.sqlite3.damaged-<UTC time>" and a fresh store starts. A value stored with
// another SQL type than its kind reads as its kind when it converts without loss (an integer
// float row 1 as 1.0, a number in a text row as its text); a row that does not, or of an unknown
// kind, is skipped with an error line and left in the file.
//
// A device that refuses writes (a read-only or full disk, a folder that cannot be made) does not
// stop the game: the value is kept in memory, one error line says progress cannot be saved, and
// every later write tries again to save all the values kept so far, in one transaction (in the
// game, about once a second: kRetrySteps group ends). A refused write first folds the write-ahead
// log back into the file and starts it again in the room it has, and tries once more: on a
// full disk that room is what the store has left. The file keeps 32 KB of room ahead.
// Closing the store makes a last save; should it fail, it closes the connection (which folds the
// log in and removes it and its shared index when it can) and saves on a new connection that
// keeps its index in its own memory. A store that cannot be opened for writing is still read, with the
// newest values in its write-ahead log, when its file can be; one that cannot be read at all is
// never written by that run, so a fresh start cannot replace the progress it holds. Another
// connection holding the file is waited for up to the busy timeout.
//
// A store file deleted or replaced while the game runs (the data folder removed) is noticed at
// the next save: the folder and the store are made again from every value in memory, with one
// line saying so.
//
// The folder is created private to the user (0700) and the store file 0600; SQLite gives its
// journal files the store file's mode.
#include <chrono>
#include <cstdint>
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
  // While saves are refused, a group's end tries again only every this many group ends.
  static constexpr int kRetrySteps = 60;

  // The clock only names files that are moved aside.
  explicit SqlitePreferenceStore(const std::filesystem::path& dataDir,
                                 Clock clock = [] { return std::chrono::system_clock::now(); },
                                 std::chrono::milliseconds busyTimeout = kBusyTimeout);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  static constexpr const char* kFileName = "prefs.sqlite3";
  const std::filesystem::path& file() const { return file_; }

  bool savesToDevice() const override { return upsert_ != nullptr && !reportedUnsaved_; }

 protected:
  const PrefValue* find(std::string_view key) const override;
  bool put(std::string_view key, PrefValue value) override;
  bool saveGroup(bool wrote) override;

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
  // Closes without folding the log into the file: a file given up on stays as it was found.
  void close();
  // The open connection no longer writes the file at file_ (it was deleted or replaced).
  bool fileReplaced() const;
  void reopenFromMemory();

  // Saves every value kept only in memory; on failure says so once and keeps them.
  bool saveUnsaved();
  bool writeRow(const std::string& key, const PrefValue& value, std::string& problem);
  // False with the problem and SQLite's code when the transaction did not commit.
  bool writeUnsavedInOneTransaction(std::string& problem, int& code);

  std::filesystem::path file_;
  std::chrono::milliseconds busyTimeout_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
  PrefMap cache_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose value in cache_ is not on disk
  bool reportedUnsaved_ = false;                // the current stretch of failures was logged
  bool neverSave_ = false;                      // the file found could not be read: it stays as it is
  int groupsSinceTry_ = 0;                      // group ends since the last refused save
  bool indexInMemory_ = false;                  // the connection keeps the log's index to itself
  struct FileId {
    std::uint64_t device = 0, inode = 0;
  } openedFile_;                                // the file the connection writes
};
