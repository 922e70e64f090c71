#pragma once
// What SQLite's answers say about the store: whether a code means a damaged file or a full
// device, whether the pages are sound, and a row's value as the kind it was stored as.
#include <optional>
#include <string>
#include <string_view>

#include "platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite_store_reads {

// Codes that say the file itself is unusable, as opposed to the device refusing access. A plain
// error on the store's own statements comes from the file too ("unsupported file format"), and
// so does running out of memory on a store this small: its bytes ask for absurd sizes.
bool meansDamaged(int code);

// The device has no room (or fails the write): the log may be what takes the room.
bool meansNoRoom(int code);

std::string columnText(sqlite3_stmt* row, int column);

// SQLite's integrity check of every page, index and the free list. A full read of the rows does not
// touch the index, and a broken one fails every save, so such a file is no usable store either.
// Rows against the table's constraints are not damage: loading skips them one by one.
// Gives SQLITE_OK when the pages are sound, SQLITE_CORRUPT with the first problem, or the error met.
int checkPages(sqlite3* db, std::string& reason);

// Reads one stored value (column 2) as its kind, or explains why it cannot be used.
std::optional<PrefValue> decodeRow(std::string_view kind, sqlite3_stmt* row, std::string& problem);

}  // namespace sqlite_store_reads
