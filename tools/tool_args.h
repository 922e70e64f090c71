#pragma once
// What the durability tools' command lines share: the game binary, --work DIR, whole numbers,
// and the work folder (the one named with --work, else a fresh one under the temporary folder).
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tool_args {

inline std::optional<long> wholeNumber(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Reads `GAME [--work DIR] [--name value ...]` into Options (which has `game` and `work`);
// `named(options, name, value)` takes each other option and says whether it was good. Nothing
// for an unknown option, a bad value, a missing value or a missing GAME.
template <class Options, class Named>
std::optional<Options> parseCommandLine(int argc, char** argv, Named named) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--work") options.work = value;
      else if (!named(options, arg, value)) return std::nullopt;
    } else if (options.game.empty() && !arg.starts_with("-")) {
      options.game = arg;
    } else {
      return std::nullopt;
    }
  }
  if (options.game.empty()) return std::nullopt;
  return options;
}

// Nothing, with a line saying why, when no folder can be made.
inline std::optional<std::filesystem::path> workFolder(const std::optional<std::string>& named, const char* tool) {
  std::error_code error;
  if (named) {
    std::filesystem::create_directories(*named, error);
    if (error) std::fprintf(stderr, "%s: cannot make %s: %s\n", tool, named->c_str(), error.message().c_str());
    return error ? std::nullopt : std::optional<std::filesystem::path>(*named);
  }
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string("foodstall-") + tool + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror((std::string(tool) + ": cannot make a work folder").c_str());
    return std::nullopt;
  }
  return std::filesystem::path(pattern);
}

}  // namespace tool_args
