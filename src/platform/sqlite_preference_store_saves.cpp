// The store's saves: a write or a group's end, what the device refuses kept in memory and tried
// again, a store file removed while the game runs made again.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "engine/log.h"
#include "platform/sqlite_preference_store.h"
#include "platform/sqlite_store_reads.h"

using sqlite_store_reads::meansNoRoom;

bool SqlitePreferenceStore::fileReplaced() const {
  struct stat now {};
  if (::stat(file_.c_str(), &now) != 0) return errno == ENOENT || errno == ENOTDIR;
  return static_cast<std::uint64_t>(now.st_dev) != openedFile_.device ||
         static_cast<std::uint64_t>(now.st_ino) != openedFile_.inode;
}

// Everything in memory is at least as new as the file was, so all of it is saved again.
void SqlitePreferenceStore::reopenFromMemory() {
  eng::log::error("prefs: " + file_.string() + " was removed or replaced while the game ran; making it again from the " +
                  std::to_string(cache_.size()) + " values in memory");
  close();
  for (const auto& [key, value] : cache_) unsaved_.insert(key);
}

bool SqlitePreferenceStore::put(std::string_view key, PrefValue value) {
  auto [entry, added] = cache_.insert_or_assign(std::string(key), std::move(value));
  unsaved_.insert(entry->first);
  if (grouping()) return !reportedUnsaved_;
  return saveUnsaved();
}

bool SqlitePreferenceStore::saveGroup(bool) {
  if (unsaved_.empty()) return true;
  // A device that refuses is asked again at a modest pace, not at every frame.
  if (reportedUnsaved_ && ++groupsSinceTry_ < kRetrySteps) return false;
  groupsSinceTry_ = 0;
  return saveUnsaved();
}

bool SqlitePreferenceStore::saveUnsaved() {
  if (neverSave_) return false;  // said once when the store was opened
  std::string problem = "no preference store is open";
  if (upsert_ && fileReplaced()) reopenFromMemory();
  if (!upsert_) {
    // The folder may have become writable; a failed attempt leaves nothing open.
    if (tryOpen(problem) != OpenOutcome::Opened) close();
  }
  bool saved = false;
  if (upsert_) {
    int code = SQLITE_OK;
    saved = writeUnsavedInOneTransaction(problem, code);
    // A log that cannot grow is folded back and started again from its beginning, in the room it
    // already has (emptying the file would hand that room to whichever file grows next).
    if (!saved && meansNoRoom(code) &&
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK)
      saved = writeUnsavedInOneTransaction(problem, code);
  }
  if (saved) {
    unsaved_.clear();
    if (reportedUnsaved_) eng::log::info("prefs: progress is saved again in " + file_.string());
    reportedUnsaved_ = false;
    return true;
  }
  if (!reportedUnsaved_) {
    eng::log::error("prefs: progress cannot be saved in " + file_.string() + " (" + problem +
                    "); the game plays on from memory and saves again when it can");
    reportedUnsaved_ = true;
  }
  return false;
}

bool SqlitePreferenceStore::writeRow(const std::string& key, const PrefValue& value, std::string& problem) {
  sqlite3_stmt* statement = upsert_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(statement, 3, *integer);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(statement, 3, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(statement, 2, "text", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) problem = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

// All or nothing, so the values one moment of the game wrote together reach the disk together.
bool SqlitePreferenceStore::writeUnsavedInOneTransaction(std::string& problem, int& code) {
  sqlite3* db = db_.get();
  if ((code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  bool written = true;
  for (const std::string& key : unsaved_) {
    if (!writeRow(key, cache_.find(key)->second, problem)) {
      code = sqlite3_extended_errcode(db);
      written = false;
      break;
    }
  }
  if (written && (code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK) return true;
  if (written) problem = sqlite3_errmsg(db);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}
