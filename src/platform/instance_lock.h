#pragma once
// One game per data folder: two games writing one store would save stale totals over each
// other. The game holds flock() on the data folder itself and on DATA_DIR/foodstall.lock for as
// long as this object lives; the system lets go of both when the process ends, however it ends.
// Either one that another game holds refuses this one. The folder's own lock still guards a
// read-only folder without a lock file, a lock file that is a link (never followed) and a lock
// file deleted while the game runs; the lock file guards a folder that cannot be locked itself.
#include <filesystem>
#include <string>

class InstanceLock {
 public:
  enum class Outcome {
    Held,         // this game is the only one on the folder
    Busy,         // another game holds the folder
    Unavailable,  // neither the folder nor a lock file can be locked: the game goes on without
  };

  static constexpr const char* kFileName = "foodstall.lock";

  explicit InstanceLock(const std::filesystem::path& dataDir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Outcome outcome() const { return outcome_; }

  // While held: takes the locks again when the folder or its lock file was removed or replaced
  // (the store makes the folder again), so a game started on the new one is refused. Two
  // file-status calls; meant for every frame.
  void keep();

 private:
  // One lock: the folder's or the lock file's.
  struct Held {
    int fd = -1;
    std::string problem;  // why it is not held
  };
  enum class Taken { Yes, Busy, No };
  static Taken lock(Held& held, const std::filesystem::path& path, bool folder);
  void retake(Held& held, const std::filesystem::path& path, bool folder);
  void take();
  void release();
  // The path no longer names what `held` locks.
  static bool moved(const Held& held, const std::filesystem::path& path);

  std::filesystem::path dataDir_;
  Held folder_, file_;
  Outcome outcome_ = Outcome::Unavailable;
};
