/*
 * Makes folders and writes files through POSIX calls, turning errno into the caller's error code.
 * Both writers open a descriptor, push the bytes through writeAll() and close it with finish();
 * replace() adds a rename at the end, while append() checks the opened file first.
 */
#include "engine/owned_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

namespace owned_file {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// A write may take fewer bytes than offered: if 4 of 10 go out, the loop offers the other 6. An
// interrupted call is simply repeated.
bool writeAll(int fd, std::string_view bytes, std::error_code& error) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      error = lastError();
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Closes `fd`, keeping the first error: a full disk may only show at close.
bool finish(int fd, bool ok, std::error_code& error) {
  if (::close(fd) != 0 && ok) {
    error = lastError();
    return false;
  }
  return ok;
}

}  // namespace

bool makeFolder(const fs::path& folder, std::error_code& error) {
  error.clear();
  std::vector<fs::path> missing;
  for (fs::path level = folder; !level.empty(); level = level.parent_path()) {
    const auto status = fs::symlink_status(level, error);
    // An absent level may come back with an error set, which is no failure here.
    if (error && status.type() != fs::file_type::not_found) return false;
    error.clear();
    if (status.type() != fs::file_type::not_found) break;
    missing.push_back(level);
    // The root is its own parent, so without this the walk up would not end.
    if (level == level.parent_path()) break;
  }
  // Levels were gathered deepest first, so they are made in reverse: with only a present, a/b/c
  // gathers c then b, and makes b before c. EEXIST passes because the check below judges what
  // stands there.
  for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
    if (::mkdir(level->c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      error = lastError();
      return false;
    }
  }
  const auto status = fs::symlink_status(folder, error);
  if (error) return false;
  if (status.type() == fs::file_type::symlink) error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  else if (status.type() != fs::file_type::directory) error = std::make_error_code(std::errc::not_a_directory);
  return !error;
}

bool replace(const fs::path& file, std::string_view bytes, std::error_code& error) {
  error.clear();
  fs::path partial = file;
  partial += ".partial";
  // unlink removes a link itself, never what it points to.
  if (::unlink(partial.c_str()) != 0 && errno != ENOENT) {
    error = lastError();
    return false;
  }
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    error = lastError();
    return false;
  }
  // The rename runs only once the bytes are written and the descriptor closed. If the rename is
  // what failed, errno must be read before unlink can change it.
  if (!finish(fd, writeAll(fd, bytes, error), error) || ::rename(partial.c_str(), file.c_str()) != 0) {
    if (!error) error = lastError();
    ::unlink(partial.c_str());
    return false;
  }
  return true;
}

bool append(const fs::path& file, std::string_view bytes, std::error_code& error) {
  error.clear();
  // O_NONBLOCK keeps the open from waiting for a reader when the name is a pipe.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
  if (fd < 0) {
    error = lastError();
    return false;
  }
  struct stat info {};
  // Checks the open descriptor, not the path, so the file examined is the one written.
  if (::fstat(fd, &info) != 0) error = lastError();
  else if (!S_ISREG(info.st_mode)) error = std::make_error_code(std::errc::invalid_argument);
  return finish(fd, !error && writeAll(fd, bytes, error), error);
}

}  // namespace owned_file
