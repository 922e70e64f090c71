/*
 * Creates folders and files with owner-only modes passed to the creating call itself, so they are
 * never briefly open to others.
 */
#include "platform/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

namespace private_files {

bool createFolder(const fs::path& folder, std::error_code& error) {
  error.clear();
  std::vector<fs::path> missing;
  // Collects missing levels deepest first: with only /a present, /a/b/c gives /a/b/c, then /a/b.
  for (fs::path level = folder; !level.empty() && !fs::exists(level, error); level = level.parent_path()) {
    if (error) return false;
    missing.push_back(level);
    if (level == level.parent_path()) break;
  }
  if (error) return false;
  // Reversed, because mkdir needs the parent to exist.
  for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
    if (::mkdir(level->c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      error = std::error_code(errno, std::generic_category());
      return false;
    }
  }
  if (!fs::is_directory(folder, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

bool createFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // O_EXCL makes an existing name fail with EEXIST, counted as success.
  return errno == EEXIST;
}

}  // namespace private_files
