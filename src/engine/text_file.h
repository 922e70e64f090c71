#pragma once
// Reads a whole file the game was given (settings, remote values, scripts, kept rasters, art)
// without letting any failure of the device escape or stall the game: a missing file, a
// folder, a pipe or a device in its place, a file larger than its limit and an I/O error each
// come back as a status the caller turns into its own error line and defaults. The open never
// waits (a pipe with no writer would block it for ever) and nothing beyond the limit is read.
#include <cstddef>
#include <filesystem>
#include <string>

struct TextFile {
  enum class Status { Read, Missing, Unreadable };
  Status status = Status::Missing;
  std::string text;    // the contents when Read
  std::string reason;  // why not, when Unreadable
};

// Limits by kind of file: settings and lists are small, a script may be long.
inline constexpr std::size_t kSettingsFileLimit = 4u << 20;
inline constexpr std::size_t kScriptFileLimit = 64u << 20;

// Files the game writes itself are read only where they stand: a link planted in their
// place is refused rather than followed out of the data folder.
enum class Links { Follow, Refuse };

TextFile readTextFile(const std::filesystem::path& file, std::size_t limitBytes, Links links = Links::Follow);
