/*
 * Turns SQLite's result codes, check output and column values into answers about the store.
 * decodeRow picks a reader by the row's kind, and asInt32 and asFloat accept another storage type
 * only when the value survives unchanged. The functions keep no state, but those that take a row
 * need a statement already stepped to one.
 */
#include "platform/sqlite_store_reads.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/log.h"

namespace sqlite_store_reads {
namespace {

std::optional<std::int32_t> asInt32(sqlite3_stmt* row, int type) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    // The range is tested before the cast, which would otherwise cut off the high bits: 4294967297
    // would come back as 1.
    if (value >= kMin && value <= kMax) return static_cast<std::int32_t>(value);
  } else if (type == SQLITE_FLOAT) {
    const double value = sqlite3_column_double(row, 2);
    // Takes 3.0 as 3 and refuses 3.5; a double outside the range must not reach the cast, which
    // would be undefined.
    if (value >= kMin && value <= kMax && value == std::floor(value)) return static_cast<std::int32_t>(value);
  } else if (type == SQLITE_TEXT) {
    const std::string text = columnText(row, 2);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: `12` passes, while `12a` stops early and `3000000000`
    // reports an overflow.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  }
  return std::nullopt;
}

std::optional<float> asFloat(sqlite3_stmt* row, int type) {
  if (type == SQLITE_FLOAT) {
    const double value = sqlite3_column_double(row, 2);
    // Infinities pass through, but a finite double beyond float's range is refused.
    if (!std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
  } else if (type == SQLITE_INTEGER) {
    // A tool writing 1 for 1.0 stores an integer; taken when the float holds it exactly.
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    const auto asFloat = static_cast<float>(value);
    // 16777217 becomes 16777216 as a float and fails the first test. The second catches values a
    // double rounds too, such as 2^53 + 1.
    if (static_cast<double>(asFloat) == static_cast<double>(value) &&
        static_cast<sqlite3_int64>(static_cast<double>(asFloat)) == value)
      return asFloat;
  }
  return std::nullopt;
}

}  // namespace

bool meansDamaged(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT || primary == SQLITE_ERROR ||
         primary == SQLITE_NOMEM;
}

bool meansNoRoom(int code) {
  // Extended codes keep the primary one in their low byte: 778 (SQLITE_IOERR_WRITE) gives 10,
  // SQLITE_IOERR.
  const int primary = code & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

std::string columnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  // The length is asked for after the text, so it counts the converted UTF-8 bytes; a NULL value
  // gives an empty string.
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : "";
}

int checkPages(sqlite3* db, std::string& reason) {
  sqlite3_stmt* raw = nullptr;
  // The check stops after 100 problems by default, so many skipped constraint lines could hide
  // real damage behind them.
  int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1000000)", -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> query(raw, sqlite3_finalize);
  if (code != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return code;
  }
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string line = columnText(raw, 0);
    // Without a line break, find gives npos, npos + 1 wraps to 0, and nothing is erased.
    if (line.starts_with("*** in database")) line.erase(0, line.find('\n') + 1);  // ends with the first problem
    if (line == "ok" || line.starts_with("CHECK constraint failed") || line.starts_with("NULL value in")) continue;
    reason = "its pages fail SQLite's check: " + line;
    return SQLITE_CORRUPT;
  }
  if (code == SQLITE_DONE) return SQLITE_OK;
  reason = sqlite3_errmsg(db);
  return code;
}

std::optional<PrefValue> decodeRow(std::string_view kind, sqlite3_stmt* row, std::string& problem) {
  // Read before any column text is fetched, because a conversion leaves the reported type
  // undefined.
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

}  // namespace sqlite_store_reads
