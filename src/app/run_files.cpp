/*
 * Handles the small files around a run, where trouble costs a feature and not the run. The two
 * loaders share one size limit and turn a file they cannot read into a logged error and an empty
 * or default result.
 */
#include "app/run_files.h"

#include <cstdio>
#include <system_error>

#include "engine/text_file.h"
#include "platform/private_files.h"

namespace fs = std::filesystem;

void LogFile::write(eng::log::Level level, std::string_view line) {
  const char* prefix = level == eng::log::Level::Error ? "error: " : level == eng::log::Level::Warning ? "warning: " : "";
  out_ << prefix << line << '\n';
  out_.flush();
  // The length goes along because a string_view need not end in a null character.
  if (level == eng::log::Level::Error) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}

void makeParentFolder(const std::string& path) {
  std::error_code ec;
  const auto parent = fs::path(path).parent_path();
  // A bare name such as "run.log" has an empty parent, so there is no folder to make.
  if (!parent.empty()) private_files::createFolder(parent, ec);
}

AdSettings loadAdSettings(const fs::path& dataDir) {
  const fs::path path = dataDir / "ads.json";
  const TextFile file = readTextFile(path, kSettingsFileLimit);
  if (file.status == TextFile::Status::Missing) return {};
  if (file.status == TextFile::Status::Unreadable) {
    eng::log::error(path.string() + ": " + file.reason + "; the default ad settings apply");
    return {};
  }
  auto read = parseAdSettings(file.text);
  // The settings are returned even after an error, so the message holds only while parseAdSettings
  // leaves the defaults in them.
  if (read.error) eng::log::error(path.string() + ": " + *read.error + "; the default ad settings apply");
  return read.settings;
}

Larkspur::VoiceLines loadVoiceLines(const fs::path& assetRoot) {
  const fs::path path = assetRoot / "voice" / "lines.tsv";
  const TextFile file = readTextFile(path, kSettingsFileLimit);
  if (file.status != TextFile::Status::Read) {
    eng::log::error(path.string() + ": " + (file.status == TextFile::Status::Missing ? "missing" : file.reason) +
                    "; the lines are not read aloud");
    return {};
  }
  return Larkspur::parseVoiceLines(file.text, path.string());
}
