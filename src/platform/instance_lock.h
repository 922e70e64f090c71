#pragma once
// One game per data folder: two games writing one store would save stale totals over each
// other. The lock is DATA_DIR/foodstall.lock, held with flock() for as long as this object
// lives; the system lets go of it when the process ends, however it ends.
#include <filesystem>

class InstanceLock {
 public:
  enum class Outcome {
    Held,         // this game is the only one on the folder
    Busy,         // another game holds the folder
    Unavailable,  // no lock file can be made (a read-only folder): the game goes on without one
  };

  static constexpr const char* kFileName = "foodstall.lock";

  explicit InstanceLock(const std::filesystem::path& dataDir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Outcome outcome() const { return outcome_; }

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unavailable;
};
