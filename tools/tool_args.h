#pragma once
// What the durability tools' command lines share: whole numbers, and the work folder (the one
// named with --work, else a fresh one under the temporary folder).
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
