#pragma once
// Shared pieces of the preference-store tests: a scratch folder, a log reader and sample values.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/preference_store.h"
#include "temp_dir.h"

// Collects the error lines written while it lives.
class ErrorLog {
 public:
  ErrorLog()
      : previous_(eng::log::setSink([this](eng::log::Level level, std::string_view line) {
          if (level == eng::log::Level::Error) lines.emplace_back(line);
        })) {}
  ~ErrorLog() { eng::log::setSink(std::move(previous_)); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  std::vector<std::string> lines;

 private:
  eng::log::Sink previous_;
};

// Runs SQL on a database file through a connection of its own, as another program would.
inline void runSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(code, SQLITE_OK) << (message != nullptr ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// Values with the awkward edges of each kind, under keys that must stay plain data.
inline std::vector<std::pair<std::string, PrefValue>> sampleValues() {
  return {
      {"TotalCash", std::int32_t{1234}},
      {"negative", std::int32_t{-42}},
      {"intMin", std::numeric_limits<std::int32_t>::min()},
      {"intMax", std::numeric_limits<std::int32_t>::max()},
      {"zero", std::int32_t{0}},
      {"ProgressBar", 0.1f},  // not exact in binary: must come back as the same 32-bit float
      {"floatMax", std::numeric_limits<float>::max()},
      {"floatTiny", std::numeric_limits<float>::denorm_min()},
      {"floatNegative", -2.75f},
      {"gender", std::string("female")},
      {"empty", std::string()},
      {"unicode", std::string("辣 🌶️ épicé")},
      {"withNul", std::string("a\0b", 3)},
      {"key'); DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
      {"ключ \"quoted\"", std::string("x")},
  };
}

inline void writeValue(PreferenceStore& store, const std::string& key, const PrefValue& value) {
  bool written = false;
  if (const auto* integer = std::get_if<std::int32_t>(&value)) written = store.setInt(key, *integer);
  if (const auto* real = std::get_if<float>(&value)) written = store.setFloat(key, *real);
  if (const auto* text = std::get_if<std::string>(&value)) written = store.setString(key, *text);
  EXPECT_TRUE(written) << key;
}

inline void expectValue(const PreferenceStore& store, const std::string& key, const PrefValue& value) {
  EXPECT_TRUE(store.hasKey(key)) << key;
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    EXPECT_EQ(store.getInt(key), *integer) << key;
  } else if (const auto* real = std::get_if<float>(&value)) {
    EXPECT_EQ(store.getFloat(key), *real) << key;
  } else {
    EXPECT_EQ(store.getString(key), std::get<std::string>(value)) << key;
  }
}
