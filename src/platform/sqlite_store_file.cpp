/*
 * Works on the store by path and raw bytes, without an SQLite handle. moveAside builds a
 * time-stamped name from utcStamp and withSuffix and renames the files to it, headerKnowsItsLength
 * only reads, and fileUri only builds text. The functions share no state.
 */
#include "platform/sqlite_store_file.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace sqlite_store_file {
namespace {

std::string utcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

}  // namespace

// Appends to the name itself, where `/=` would add a folder level: `a.db` with `-wal` gives
// `a.db-wal`.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                                std::error_code& error) {
  const std::filesystem::path base = withSuffix(file, ".damaged-" + utcStamp(when));
  std::filesystem::path target = base;
  const auto taken = [](const std::filesystem::path& name) {
    std::error_code ignored;
    return std::filesystem::exists(name, ignored) || std::filesystem::exists(withSuffix(name, "-wal"), ignored);
  };
  // Each try extends `base`, not the last target, so the names run `base`, `base-2`, `base-3`. A
  // leftover `-wal` alone also makes a name taken, since SQLite could pair it with the store moved
  // there.
  for (int n = 2; taken(target); ++n) {
    target = withSuffix(base, "-" + std::to_string(n));
  }
  std::filesystem::rename(file, target, error);
  // While the store is still in place its companions must stay beside it: the latest commits may
  // be only in the `-wal`.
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

std::string fileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      // Holds `%`, two hex digits and the ending zero: `?` becomes `%3F`.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace sqlite_store_file
