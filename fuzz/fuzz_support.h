#pragma once
// What every harness shares: a failed property aborts with a line saying which, so libFuzzer
// keeps the input; the game's log is collected instead of printed; files live in a scratch
// folder of their own (in memory when /dev/shm is there), one per fuzzing process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace fuzz {

// The log lines written since the last clear(), by level.
struct CollectedLog {
  std::vector<std::string> errors, others;
  void clear() {
    errors.clear();
    others.clear();
  }
};

CollectedLog& collectLog();

// A broken property prints what the game logged on the way, then aborts.
[[noreturn]] inline void fail(const std::string& what) {
  for (const std::string& line : collectLog().errors) std::fprintf(stderr, "logged error: %s\n", line.c_str());
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::abort();
}

inline void require(bool holds, const std::string& what) {
  if (!holds) fail(what);
}

inline CollectedLog& collectLog() {
  static CollectedLog log;
  static const bool installed = [] {
    eng::log::setSink([](eng::log::Level level, std::string_view line) {
      (level == eng::log::Level::Error ? log.errors : log.others).emplace_back(line);
    });
    return true;
  }();
  (void)installed;
  return log;
}

class ScratchDir {
 public:
  ScratchDir() {
    std::error_code ignored;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "foodstall-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch folder under " + base.string());
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Empties the folder for the next input.
  void clear() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace fuzz
