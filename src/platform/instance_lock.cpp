/*
 * Tries once, without waiting, to take an exclusive lock on a file in the data folder, and records
 * how that went as the outcome. The open descriptor is the lock: it is kept only when the lock was
 * taken, and closing it in the destructor lets go.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"
#include "platform/private_files.h"

InstanceLock::InstanceLock(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kFileName;
  std::error_code folderError;
  if (private_files::createFolder(dataDir, folderError)) private_files::createFile(file);
  // A read-only folder may still hold a lock file that can be locked for reading.
  fd_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, and with it the
  // lock.
  if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    eng::log::warning("instance lock: cannot open " + file.string() + " (" + std::strerror(errno) +
                      "); not guarding against a second game on this folder");
    return;
  }
  // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of stalling the launch until
  // the other game ends.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    outcome_ = Outcome::Held;
    return;
  }
  outcome_ = errno == EWOULDBLOCK ? Outcome::Busy : Outcome::Unavailable;
  if (outcome_ == Outcome::Unavailable)
    eng::log::warning("instance lock: cannot lock " + file.string() + " (" + std::strerror(errno) + ")");
  ::close(fd_);
  // Without this the destructor would close the same number again, by which time it could belong
  // to another open file.
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}
