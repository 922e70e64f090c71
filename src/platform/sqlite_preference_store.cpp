#include "platform/sqlite_preference_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/private_files.h"
#include "platform/sql_definition.h"
#include "platform/sqlite_store_file.h"
#include "platform/sqlite_store_reads.h"

using sqlite_store_file::fileUri;
using sqlite_store_file::headerKnowsItsLength;
using sqlite_store_file::moveAside;
using sqlite_store_file::withSuffix;
using sqlite_store_reads::checkPages;
using sqlite_store_reads::columnText;
using sqlite_store_reads::decodeRow;
using sqlite_store_reads::meansDamaged;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)";

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

constexpr int kGrowthBytes = 32 * 1024;

}  // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDir, Clock clock,
                                             std::chrono::milliseconds busyTimeout)
    : file_(dataDir / kFileName), busyTimeout_(busyTimeout) {
  open(clock);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // The device may have room again: what this run kept in memory goes with a last try. Should
  // that fail, closing the connection folds the log in and removes it and its shared index when
  // it can, which frees room for a last save on a new connection that keeps its index in memory.
  if (!unsaved_.empty() && !neverSave_ && !saveUnsaved()) {
    upsert_.reset();
    db_.reset();
    indexInMemory_ = true;
    saveUnsaved();
  }
  if (!unsaved_.empty())
    eng::log::error("prefs: " + std::to_string(unsaved_.size()) + " values of this run were never saved in " +
                    file_.string());
}

void SqlitePreferenceStore::open(const Clock& clock) {
  std::string reason;
  OpenOutcome outcome = tryOpen(reason);
  if (outcome == OpenOutcome::Damaged) {
    close();
    cache_.clear();  // rows read before the damage showed belong to the file moved aside
    std::error_code moveError;
    const std::filesystem::path aside = moveAside(file_, clock(), moveError);
    if (moveError) {
      eng::log::error("prefs: " + file_.string() + " is not a readable preference store (" + reason +
                      ") and could not be moved aside (" + moveError.message() +
                      "); the game plays on from memory and will not save");
      reportedUnsaved_ = true;
      neverSave_ = true;
      return;
    }
    eng::log::error("prefs: " + file_.string() + " is not a readable preference store (" + reason +
                    "); moved it to " + aside.string() + " and started a fresh store");
    outcome = tryOpen(reason);
  }
  if (outcome != OpenOutcome::Opened) {
    close();
    eng::log::error("prefs: progress cannot be saved: cannot open " + file_.string() + " for writing (" + reason +
                    "); the game plays on from memory and saves when it can");
    reportedUnsaved_ = true;
    // Saving a fresh start over a store that could not be read would replace the progress it holds.
    neverSave_ = !readWithoutWriting();
  }
}

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::tryOpen(std::string& reason) {
  std::error_code folderError;
  if (!private_files::createFolder(file_.parent_path(), folderError)) {
    reason = folderError.message();
    return OpenOutcome::Failed;
  }
  private_files::createFile(file_);
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (opened != SQLITE_OK) {
    reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
    return OpenOutcome::Failed;
  }
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout_.count()));
  // The log's index in this connection's memory instead of a shared file: what the last save at
  // exit does, when that file's room is what the save needs.
  if (indexInMemory_) sqlite3_exec(db_.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  // Only reads until the file is known to be a store, so a damaged one is moved aside unchanged.
  bool fresh = false;
  if (const OpenOutcome schema = checkSchema(fresh, reason); schema != OpenOutcome::Opened) return schema;
  if (!fresh) {
    if (const OpenOutcome rows = loadRows(reason); rows != OpenOutcome::Opened) return rows;
  }
  if (const int pages = checkPages(db_.get(), reason); pages != SQLITE_OK)
    return meansDamaged(pages) ? OpenOutcome::Damaged : OpenOutcome::Failed;
  // A header asking for a newer file format opens read-only although the device would write it.
  if (sqlite3_db_readonly(db_.get(), "main") == 1 && ::access(file_.c_str(), W_OK) == 0) {
    reason = "its header asks for a newer file format";
    return OpenOutcome::Damaged;
  }
  // WAL with FULL sync: each commit is on disk before the write returns. The WAL is folded into
  // the file every 16 pages, so it stays near 64 KB: on a device that fills up, the file has
  // grown while there was room, and the log's room is reused rather than grown.
  for (const char* statement : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA wal_autocheckpoint=16",
                                fresh ? kCreateTable : ""}) {
    const int code = sqlite3_exec(db_.get(), statement, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      reason = sqlite3_errmsg(db_.get());
      return meansDamaged(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    }
  }
  // The file grows by 32 KB at a time and keeps that much room ahead from the start, while the
  // device has it: on one that then fills up (the analytics log takes the rest) folding the log
  // in finds the pages it needs already there.
  if (headerKnowsItsLength(file_)) {
    int chunk = kGrowthBytes;
    sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
    std::error_code sizeError;
    sqlite3_int64 ahead = static_cast<sqlite3_int64>(std::filesystem::file_size(file_, sizeError)) + kGrowthBytes;
    if (!sizeError) sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_SIZE_HINT, &ahead);
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_.get(), kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    reason = sqlite3_errmsg(db_.get());
    return OpenOutcome::Failed;
  }
  upsert_.reset(statement);
  struct stat made {};
  if (::stat(file_.c_str(), &made) == 0)
    openedFile_ = {static_cast<std::uint64_t>(made.st_dev), static_cast<std::uint64_t>(made.st_ino)};
  return OpenOutcome::Opened;
}

// The newest values may sit in the write-ahead log beside the file, so the file is read with its
// log wherever SQLite can be brought to: as a plain reader (the log's index in shared memory),
// then with the index in this connection's own memory (exclusive locking, which a full disk still
// allows: it needs no shared-memory file to grow). Only a store with nothing in its log may be read
// as an immutable file, for a folder that allows neither locks nor journals: without its log the
// file is an older store, or one half copied from the log.
bool SqlitePreferenceStore::readWithoutWriting() {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file_, ignored)) return true;
  const std::filesystem::path log = withSuffix(file_, "-wal");
  const bool logEmpty = !std::filesystem::exists(log, ignored) || std::filesystem::file_size(log, ignored) == 0;
  struct Attempt {
    std::string uri;
    int flags;
    const char* first;  // a statement before the first read
  };
  const std::string uri = fileUri(file_);
  std::vector<Attempt> attempts{{uri + "?mode=ro", SQLITE_OPEN_READONLY, ""},
                                {uri, SQLITE_OPEN_READWRITE, "PRAGMA locking_mode=EXCLUSIVE"}};
  if (logEmpty) attempts.push_back({uri + "?immutable=1", SQLITE_OPEN_READONLY, ""});
  std::string reason;
  for (const Attempt& attempt : attempts) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(attempt.uri.c_str(), &raw, attempt.flags | SQLITE_OPEN_URI, nullptr);
    db_.reset(raw);
    if (code == SQLITE_OK) code = sqlite3_exec(db_.get(), attempt.first, nullptr, nullptr, nullptr);
    bool read = false;
    if (code == SQLITE_OK) {
      bool fresh = false;
      read = checkSchema(fresh, reason) == OpenOutcome::Opened && (fresh || loadRows(reason) == OpenOutcome::Opened);
    } else {
      reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
    }
    close();
    if (read) return true;
  }
  eng::log::error("prefs: cannot read " + file_.string() + " either (" + reason +
                  "); the game starts empty and leaves the file as it is");
  return false;
}

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::checkSchema(bool& fresh, std::string& reason) {
  struct Column {
    std::string name, type;
    bool notNull, primaryKey;
    bool operator==(const Column&) const = default;
  };
  const std::vector<Column> expected = {
      {"KEY", "TEXT", true, true}, {"KIND", "TEXT", true, false}, {"VALUE", "", true, false}};

  const auto failure = [&](int code) {
    reason = sqlite3_errmsg(db_.get());
    return meansDamaged(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
  };
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db_.get(),
                                "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
                                -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> columnsQuery(raw);
  if (code != SQLITE_OK) return failure(code);
  std::vector<Column> found;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    // Names and kinds are the same in any letter case.
    std::string name = columnText(raw, 0), type = columnText(raw, 1);
    for (std::string* word : {&name, &type})
      for (char& c : *word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    found.push_back({std::move(name), std::move(type), sqlite3_column_int(raw, 2) != 0, sqlite3_column_int(raw, 3) != 0});
  }
  if (code != SQLITE_DONE) return failure(code);
  if (found == expected) {
    // The same columns under other constraints would refuse the game's saves; the same table
    // spelled another way is the same store.
    code = sqlite3_prepare_v2(db_.get(), "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1,
                              &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> definitionQuery(raw);
    if (code != SQLITE_OK) return failure(code);
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW && sql_definition::sameTable(columnText(raw, 0), kCreateTable)) return OpenOutcome::Opened;
    if (code != SQLITE_ROW && code != SQLITE_DONE) return failure(code);
    reason = "its prefs table has another definition";
    return OpenOutcome::Damaged;
  }
  if (!found.empty()) {
    reason = "its prefs table has other columns";
    return OpenOutcome::Damaged;
  }

  code = sqlite3_prepare_v2(db_.get(), "SELECT count(*) FROM sqlite_schema", -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> countQuery(raw);
  if (code != SQLITE_OK) return failure(code);
  if ((code = sqlite3_step(raw)) != SQLITE_ROW) return failure(code);
  if (sqlite3_column_int(raw, 0) != 0) {
    reason = "it holds other tables but no prefs table";
    return OpenOutcome::Damaged;
  }
  fresh = true;
  return OpenOutcome::Opened;
}

// Values already in memory are newer than the file's: a store opened late keeps them.
SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::loadRows(std::string& reason) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db_.get(), "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> query(raw);
  PrefMap rows;
  if (code == SQLITE_OK) {
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
      const std::string key = columnText(raw, 0);
      const std::string kind = columnText(raw, 1);
      std::string problem;
      if (std::optional<PrefValue> value = decodeRow(kind, raw, problem)) {
        rows.insert_or_assign(key, std::move(*value));
      } else {
        eng::log::error("prefs: skipping stored key " + eng::log::quoted(key) + ": its value " + problem);
      }
    }
  }
  if (code != SQLITE_DONE) {
    reason = sqlite3_errmsg(db_.get());
    return meansDamaged(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
  }
  for (auto& [key, value] : rows) cache_.try_emplace(key, std::move(value));
  return OpenOutcome::Opened;
}

void SqlitePreferenceStore::close() {
  upsert_.reset();
  // A file given up on stays as it was found: closing must not checkpoint its log into it.
  if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  db_.reset();
}

const PrefValue* SqlitePreferenceStore::find(std::string_view key) const {
  const auto it = cache_.find(key);
  return it != cache_.end() ? &it->second : nullptr;
}
