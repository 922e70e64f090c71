/*
 * Checks the path's status first, then reads the file in chunks through a raw descriptor,
 * gathering the outcome in one TextFile.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

TextFile readTextFile(const std::filesystem::path& file) {
  TextFile result;
  // Drops whatever was already read, so a failure halfway never hands back partial text.
  const auto unreadable = [&](int code) {
    result.status = TextFile::Status::Unreadable;
    result.text.clear();
    result.reason = std::strerror(code);
    return result;
  };
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // Tested before the error code, which a missing file can set too; the result still has its
  // default status, Missing.
  if (status.type() == std::filesystem::file_type::not_found) return result;
  if (error) return unreadable(error.value());
  if (std::filesystem::is_directory(status)) return unreadable(EISDIR);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? result : unreadable(errno);
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved first because close may overwrite errno.
      const int code = errno;
      ::close(fd);
      return unreadable(code);
    }
    result.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  result.status = TextFile::Status::Read;
  return result;
}
