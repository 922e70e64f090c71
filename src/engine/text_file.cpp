/*
 * Opens the path without blocking, checks the opened descriptor rather than the path, then reads
 * in chunks up to the limit. The result starts as Missing and becomes Read only at end of file.
 * Other failures go through one lambda, which drops any partial text and sets the reason.
 */
#include "engine/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Closes the file on every way out.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

}  // namespace

TextFile readTextFile(const std::filesystem::path& file, std::size_t limitBytes, Links links) {
  TextFile result;
  const auto unreadable = [&](std::string reason) {
    result.status = TextFile::Status::Unreadable;
    result.text.clear();
    result.reason = std::move(reason);
    return result;
  };
  // O_NONBLOCK lets a pipe without a writer open at once, so the type check below can turn it
  // down; O_NOCTTY keeps a terminal from becoming the controlling one.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  const OpenFile open{::open(file.c_str(), flags)};
  if (open.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return result;  // nothing there, or no folder to hold it
    if (errno == ELOOP && links == Links::Refuse) return unreadable("a link, which is not followed");
    return unreadable(std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(open.fd, &info) != 0) return unreadable(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return unreadable(kindOf(info.st_mode));
  const auto tooLarge = [&] { return unreadable("larger than " + std::to_string(limitBytes) + " bytes"); };
  // Checked before reserve, so an oversized file costs no allocation; a file of exactly limitBytes
  // passes.
  if (static_cast<std::uintmax_t>(info.st_size) > limitBytes) return tooLarge();
  result.text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(open.fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the read before any data arrived, so it is tried again.
      if (errno == EINTR) continue;
      return unreadable(std::strerror(errno));
    }
    // A file growing while it is read still stops at its limit.
    if (result.text.size() + static_cast<std::size_t>(got) > limitBytes) return tooLarge();
    result.text.append(buffer, static_cast<std::size_t>(got));
  }
  result.status = TextFile::Status::Read;
  return result;
}
