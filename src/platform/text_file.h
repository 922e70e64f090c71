#pragma once
// Reads a whole data file the game was given (settings, remote values, scripts) without letting
// any failure of the device escape: a missing file, a folder in its place and an I/O error each
// come back as a status the caller turns into its own error line and defaults.
#include <filesystem>
#include <string>

struct TextFile {
  enum class Status { Read, Missing, Unreadable };
  Status status = Status::Missing;
  std::string text;    // the contents when Read
  std::string reason;  // why not, when Unreadable
};

TextFile readTextFile(const std::filesystem::path& file);
