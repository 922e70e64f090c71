#include "platform/sqlite_preference_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/private_files.h"
#include "platform/sql_definition.h"

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)";

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

constexpr int kGrowthBytes = 32 * 1024;

// Codes that say the file itself is unusable, as opposed to the device refusing access. A plain
// error on the store's own statements comes from the file too ("unsupported file format"), and
// so does running out of memory on a store this small: its bytes ask for absurd sizes.
bool meansDamaged(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT || primary == SQLITE_ERROR ||
         primary == SQLITE_NOMEM;
}

// The device has no room (or fails the write): the log may be what takes the room.
bool meansNoRoom(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

std::string columnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : "";
}


std::string utcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Renames the store and its journal companions to a free name; returns that name.
std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                                std::error_code& error) {
  const std::filesystem::path base = withSuffix(file, ".damaged-" + utcStamp(when));
  std::filesystem::path target = base;
  const auto taken = [](const std::filesystem::path& name) {
    std::error_code ignored;
    return std::filesystem::exists(name, ignored) || std::filesystem::exists(withSuffix(name, "-wal"), ignored);
  };
  for (int n = 2; taken(target); ++n) {
    target = withSuffix(base, "-" + std::to_string(n));
  }
  std::filesystem::rename(file, target, error);
  if (error) return target;
  // A journal left beside a fresh file would be replayed into it.
  for (const char* companion : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(withSuffix(file, companion), ignored)) {
      std::filesystem::rename(withSuffix(file, companion), withSuffix(target, companion), ignored);
    }
  }
  return target;
}

std::optional<std::int32_t> asInt32(sqlite3_stmt* row, int type) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value >= kMin && value <= kMax) return static_cast<std::int32_t>(value);
  } else if (type == SQLITE_FLOAT) {
    const double value = sqlite3_column_double(row, 2);
    if (value >= kMin && value <= kMax && value == std::floor(value)) return static_cast<std::int32_t>(value);
  } else if (type == SQLITE_TEXT) {
    const std::string text = columnText(row, 2);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  }
  return std::nullopt;
}

std::optional<float> asFloat(sqlite3_stmt* row, int type) {
  if (type == SQLITE_FLOAT) {
    const double value = sqlite3_column_double(row, 2);
    if (!std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
  } else if (type == SQLITE_INTEGER) {
    // A tool writing 1 for 1.0 stores an integer; taken when the float holds it exactly.
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    const auto asFloat = static_cast<float>(value);
    if (static_cast<double>(asFloat) == static_cast<double>(value) &&
        static_cast<sqlite3_int64>(static_cast<double>(asFloat)) == value)
      return asFloat;
  }
  return std::nullopt;
}

// SQLite's integrity check of every page, index and the free list. A full read of the rows does not
// touch the index, and a broken one fails every save, so such a file is no usable store either.
// Rows against the table's constraints are not damage: loading skips them one by one.
// Gives SQLITE_OK when the pages are sound, SQLITE_CORRUPT with the first problem, or the error met.
// Whether the file's header holds its length in pages, as every writer since 2010 leaves it (its
// change counter matches the number the length is valid for); an empty file will get one. A file
// without it is as long as its pages: room grown ahead would read as pages that belong to
// nothing, and the next start would take the store for damaged. WAL mode never mends the header.
bool headerKnowsItsLength(const std::filesystem::path& file) {
  unsigned char header[100] = {};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return false;
  const std::size_t got = std::fread(header, 1, sizeof header, in);
  std::fclose(in);
  if (got == 0) return true;
  if (got < sizeof header) return false;
  const auto word = [&](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) | (std::uint32_t{header[at + 2]} << 8) |
           std::uint32_t{header[at + 3]};
  };
  return word(24) == word(92) && word(28) != 0;
}

int checkPages(sqlite3* db, std::string& reason) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1000000)", -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> query(raw, sqlite3_finalize);
  if (code != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return code;
  }
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string line = columnText(raw, 0);
    if (line.starts_with("*** in database")) line.erase(0, line.find('\n') + 1);  // ends with the first problem
    if (line == "ok" || line.starts_with("CHECK constraint failed") || line.starts_with("NULL value in")) continue;
    reason = "its pages fail SQLite's check: " + line;
    return SQLITE_CORRUPT;
  }
  if (code == SQLITE_DONE) return SQLITE_OK;
  reason = sqlite3_errmsg(db);
  return code;
}

// Reads one stored value as its kind, or explains why it cannot be used.
std::optional<PrefValue> decodeRow(std::string_view kind, sqlite3_stmt* row, std::string& problem) {
  const int type = sqlite3_column_type(row, 2);
  if (kind == "int") {
    if (const auto value = asInt32(row, type)) return *value;
    problem = "is not a 32-bit integer";
    return std::nullopt;
  }
  if (kind == "float") {
    if (const auto value = asFloat(row, type)) return *value;
    problem = "is not a 32-bit float";
    return std::nullopt;
  }
  if (kind == "text") {
    // SQLite writes a number as its decimal text.
    if (type == SQLITE_TEXT || type == SQLITE_INTEGER || type == SQLITE_FLOAT) return columnText(row, 2);
    problem = "is not a text";
    return std::nullopt;
  }
  problem = "has the unknown kind " + eng::log::quoted(kind);
  return std::nullopt;
}

// The store file as a URI, for options after a "?".
std::string fileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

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

const PrefValue* SqlitePreferenceStore::find(std::string_view key) const {
  const auto it = cache_.find(key);
  return it != cache_.end() ? &it->second : nullptr;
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
