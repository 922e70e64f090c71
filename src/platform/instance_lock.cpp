#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"
#include "platform/private_files.h"

InstanceLock::InstanceLock(const std::filesystem::path& dataDir) : dataDir_(dataDir) {
  take();
  if (outcome_ == Outcome::Unavailable)
    eng::log::warning("instance lock: cannot lock the folder " + dataDir_.string() + " (" + folder_.problem +
                      ") nor its lock file (" + file_.problem + "); not guarding against a second game on this folder");
}

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::release() {
  for (Held* held : {&folder_, &file_}) {
    if (held->fd >= 0) ::close(held->fd);
    held->fd = -1;
  }
}

InstanceLock::Taken InstanceLock::lock(Held& held, const std::filesystem::path& path, bool folder) {
  // A link is never followed: it may point anywhere.
  const int flags = O_CLOEXEC | O_NOFOLLOW | (folder ? O_RDONLY | O_DIRECTORY : O_RDWR);
  held.fd = ::open(path.c_str(), flags);
  // A read-only folder may still hold a lock file that can be locked for reading.
  if (held.fd < 0 && !folder && errno == EACCES) held.fd = ::open(path.c_str(), O_CLOEXEC | O_NOFOLLOW | O_RDONLY);
  if (held.fd < 0) {
    held.problem = errno == ELOOP ? "it is a link" : std::strerror(errno);
    return Taken::No;
  }
  int error = 0;
  if (::flock(held.fd, LOCK_EX | LOCK_NB) == 0) {
    // Removed between opening and locking: whoever comes next locks another file.
    if (!moved(held, path)) return Taken::Yes;
    held.problem = "it was replaced while being locked";
  } else {
    error = errno;
    held.problem = std::strerror(error);
  }
  ::close(held.fd);
  held.fd = -1;
  return error == EWOULDBLOCK ? Taken::Busy : Taken::No;
}

void InstanceLock::take() {
  std::error_code folderError;
  if (private_files::createFolder(dataDir_, folderError)) private_files::createFile(dataDir_ / kFileName);
  const Taken folder = lock(folder_, dataDir_, true);
  const Taken file = folder == Taken::Busy ? Taken::No : lock(file_, dataDir_ / kFileName, false);
  if (folder == Taken::Busy || file == Taken::Busy) {
    release();
    outcome_ = Outcome::Busy;
  } else {
    outcome_ = folder == Taken::Yes || file == Taken::Yes ? Outcome::Held : Outcome::Unavailable;
  }
}

bool InstanceLock::moved(const Held& held, const std::filesystem::path& path) {
  struct stat locked {}, named {};
  if (::fstat(held.fd, &locked) != 0 || ::lstat(path.c_str(), &named) != 0) return true;
  return locked.st_dev != named.st_dev || locked.st_ino != named.st_ino;
}

// The new lock is taken before the old one is let go, so there is no moment without one.
void InstanceLock::retake(Held& held, const std::filesystem::path& path, bool folder) {
  if (!folder) private_files::createFile(path);
  Held fresh;
  const Taken taken = lock(fresh, path, folder);
  if (taken == Taken::Busy)
    eng::log::error("instance lock: another game took " + path.string() + " while this one ran");
  if (taken != Taken::Yes) return;
  ::close(held.fd);
  held = fresh;
  eng::log::info("instance lock: " + path.string() + " was removed or replaced; locked it again");
}

void InstanceLock::keep() {
  if (outcome_ != Outcome::Held) return;
  // A removed folder is locked again once it is there again: the store makes it at its next save.
  std::error_code ignored;
  if (folder_.fd >= 0 && moved(folder_, dataDir_) && std::filesystem::is_directory(dataDir_, ignored))
    retake(folder_, dataDir_, true);
  const std::filesystem::path file = dataDir_ / kFileName;
  if (file_.fd >= 0 && moved(file_, file) && std::filesystem::is_directory(dataDir_, ignored))
    retake(file_, file, false);
}
