/*
 * Points the process's stderr descriptor at /dev/null on construction and restores it on
 * destruction; elsewhere than on Unix both do nothing.
 */
#include "engine/sdl/quiet_stderr.h"

#include <cstdio>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng::sdl {

#if defined(__unix__) && !defined(__EMSCRIPTEN__)

QuietStderr::QuietStderr() {
  // Text already buffered belongs to the real stderr.
  std::fflush(stderr);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(nowhere);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  // Text buffered while quiet must go before the descriptor is restored.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

#else

QuietStderr::QuietStderr() = default;
QuietStderr::~QuietStderr() = default;

#endif

}  // namespace eng::sdl
