/*
 * Starts a program with its output sent to a file, then collects its end either by polling up to a
 * deadline or by killing it. Both ways reap the process, after which its pid may be reused, so a
 * ChildProcess must not be waited for or killed again once an end was returned. After a timed-out
 * wait the child is still running and the caller has to deal with it.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

ChildEnd endFrom(int status, const rusage& usage) {
  ChildEnd end;
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  // Linux gives ru_maxrss in kilobytes.
  end.peakKilobytes = usage.ru_maxrss;
  return end;
}

}  // namespace

std::string ChildEnd::describe() const {
  return exited ? "exit code " + std::to_string(code) : "signal " + std::to_string(code) + " (" + strsignal(code) + ")";
}

std::optional<ChildProcess> ChildProcess::start(const ChildSpec& spec, std::string& error) {
  std::vector<char*> argv;
  for (const std::string& argument : spec.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> lines;
  for (char** entry = environ; *entry != nullptr; ++entry) lines.emplace_back(*entry);
  lines.insert(lines.end(), spec.environment.begin(), spec.environment.end());
  std::vector<char*> envp;
  // Pointers are taken only after the last line is added, because a growing vector would move the
  // strings and leave them dangling.
  for (std::string& line : lines) envp.push_back(line.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, spec.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Duplicating the opened descriptor makes both streams share one file position, so they do not
  // overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (failed != 0) {
    error = "cannot start " + spec.arguments.front() + ": " + std::strerror(failed);
    return std::nullopt;
  }
  return ChildProcess(pid);
}

std::optional<ChildEnd> ChildProcess::waitFor(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    rusage usage{};
    // Returns 0 while the child runs. This comes before the deadline test, so even a limit of zero
    // checks once.
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) return endFrom(status, usage);
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// If the child ended just before the signal, the result is its own exit, not signal 9.
ChildEnd ChildProcess::kill() {
  ::kill(pid_, SIGKILL);
  int status = 0;
  rusage usage{};
  pid_t waited = 0;
  // A signal arriving in this process can interrupt the wait, which would leave status unset and
  // the child unreaped.
  do {
    waited = wait4(pid_, &status, 0, &usage);
  } while (waited == -1 && errno == EINTR);
  return endFrom(status, usage);
}

std::optional<ChildEnd> runToEnd(const ChildSpec& spec, std::chrono::milliseconds limit, std::string& error) {
  std::optional<ChildProcess> child = ChildProcess::start(spec, error);
  if (!child) return std::nullopt;
  if (std::optional<ChildEnd> end = child->waitFor(limit)) return end;
  error = spec.arguments.front() + " was still running after " + std::to_string(limit.count()) + " ms";
  // Killing also reaps the child, so a timeout leaves no zombie behind.
  child->kill();
  return std::nullopt;
}
