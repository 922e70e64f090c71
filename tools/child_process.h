#pragma once
// Starting the game binary from the durability tools and ending it: a child process with its
// output in files, waited for with a deadline, killed with SIGKILL, its peak memory measured.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ChildSpec {
  std::vector<std::string> arguments;  // the program first
  std::vector<std::string> environment;  // NAME=VALUE lines added to this process's environment
  std::string outputFile = "/dev/null";  // stdout and stderr go here
};

struct ChildEnd {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // exit code, or the signal number
  long peakKilobytes = 0;
  std::string describe() const;
};

class ChildProcess {
 public:
  // Nothing when it cannot be started; `error` says why.
  static std::optional<ChildProcess> start(const ChildSpec& spec, std::string& error);

  // The end, when the child ends within `limit`.
  std::optional<ChildEnd> waitFor(std::chrono::milliseconds limit);
  // SIGKILL, then the end.
  ChildEnd kill();

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_;
};

// Runs a child to its end; a child still running after `limit` is killed.
std::optional<ChildEnd> runToEnd(const ChildSpec& spec, std::chrono::milliseconds limit, std::string& error);
