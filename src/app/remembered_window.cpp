/*
 * Keeps a window size as one line of text and reads it back strictly. Loading hands the file's
 * text to the parser, which yields a size only if the entire text fits, and an unreadable or
 * malformed file ends in an empty result and one error line.
 */
#include "app/remembered_window.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/log.h"
#include "engine/owned_file.h"
#include "engine/text_file.h"

namespace {

constexpr const char* kFileName = "window.txt";
constexpr std::size_t kFileLimit = 64;
// Larger than any screen; a bigger value is damage, not a size.
constexpr int kLargestSide = 16384;

// Takes one number off the front of the caller's view, so the second call goes on where the first
// stopped.
bool readSide(std::string_view& text, int& side) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // from_chars skips no blanks itself, hence the loop above, and it reports a number too large for
  // an int as an error.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
  if (ec != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return side >= eng::sdl::kSmallestWindow.width && side <= kLargestSide;
}

}  // namespace

std::optional<eng::sdl::WindowSize> parseRememberedWindow(std::string_view text) {
  eng::sdl::WindowSize size;
  if (!readSide(text, size.width) || !readSide(text, size.height)) return std::nullopt;
  if (size.height < eng::sdl::kSmallestWindow.height) return std::nullopt;
  // Drops the single newline that rememberWindow writes; whatever is left after that, such as a
  // third number, refuses the text.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty()) return std::nullopt;
  return size;
}

std::optional<eng::sdl::WindowSize> loadRememberedWindow(const std::filesystem::path& dataDir) {
  const auto file = dataDir / kFileName;
  const TextFile read = readTextFile(file, kFileLimit, Links::Refuse);
  if (read.status == TextFile::Status::Missing) return std::nullopt;
  std::optional<eng::sdl::WindowSize> size;
  // An unreadable file skips the parser and leaves the size empty, so both kinds of damage meet in
  // the message below.
  if (read.status == TextFile::Status::Read) size = parseRememberedWindow(read.text);
  if (!size)
    eng::log::error("window: " + eng::log::quoted(file.string()) + " holds no window size (" +
                    (read.status == TextFile::Status::Read ? "not WIDTH HEIGHT" : read.reason) +
                    "); opening at the screen's size");
  return size;
}

void rememberWindow(const std::filesystem::path& dataDir, eng::sdl::WindowSize size) {
  std::error_code error;
  const auto file = dataDir / kFileName;
  if (!owned_file::replace(file, std::to_string(size.width) + " " + std::to_string(size.height) + "\n", error))
    eng::log::warning("window: cannot keep the window's size in " + eng::log::quoted(file.string()) + " (" +
                      error.message() + ")");
}
