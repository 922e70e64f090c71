/*
 * Puts several locks on one data folder within a single process and checks which of them is Held
 * and which is Busy. A lock lasts as long as its object, so the blocks and temporaries in the
 * tests decide when a folder is free again. The harder cases spoil or remove the lock file and
 * expect the folder's own lock to refuse the second game.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "store_test_support.h"

namespace {

class InstanceLockTest : public testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build has one process, and flock() does nothing there";
#endif
  }
  // Whether another program could take the lock file now (as the e2e scripts' flock does).
  bool lockFileFree() const {
    // Opens without creating and does not follow a link, so the probe itself leaves the folder as
    // it was.
    const int fd = ::open((data / InstanceLock::kFileName).c_str(), O_RDONLY | O_NOFOLLOW);
    // A file that is missing or cannot be opened counts as free.
    if (fd < 0) return true;
    // LOCK_NB makes the call fail at once when another holder has the lock, instead of waiting for
    // it. If the probe gets the lock, closing the descriptor gives it up again.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
  }
  TempDir dir;
  // Built from `dir`, so it must be declared after it. The folder itself is not created here.
  const std::filesystem::path data = dir.path() / "data";
  ErrorLog errors;
};

TEST_F(InstanceLockTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  {
    const InstanceLock first(data);
    EXPECT_EQ(first.outcome(), InstanceLock::Outcome::Held);
    const InstanceLock second(data);
    EXPECT_EQ(second.outcome(), InstanceLock::Outcome::Busy);
    const InstanceLock elsewhere(dir.path() / "other");
    EXPECT_EQ(elsewhere.outcome(), InstanceLock::Outcome::Held);
  }
  const InstanceLock after(data);
  EXPECT_EQ(after.outcome(), InstanceLock::Outcome::Held);
  EXPECT_TRUE(errors.lines.empty());
}

// Folders the lock file cannot guard by itself: the folder's own lock refuses the second game.
TEST_F(InstanceLockTest, ALockFileThatCannotBeUsedStillRefusesASecondGame) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& data);
  };
  const Case cases[] = {
      {"a dangling link", [](const std::filesystem::path& d) { std::filesystem::create_symlink(d / "gone", d / "foodstall.lock"); }},
      {"a folder in its place", [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "foodstall.lock"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh folder; the previous round's locks have ended with their loop
    // body.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    c.make(data);
    const InstanceLock first(data);
    EXPECT_EQ(first.outcome(), InstanceLock::Outcome::Held);
    // The temporary lives only to the end of this statement.
    EXPECT_EQ(InstanceLock(data).outcome(), InstanceLock::Outcome::Busy);
    EXPECT_FALSE(std::filesystem::exists(data / "gone")) << "the link is not followed";
  }
}

TEST_F(InstanceLockTest, AReadOnlyFolderWithoutALockFileRefusesASecondGame) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  std::filesystem::create_directories(data);
  // The folder can still be opened and listed, but no lock file can be created in it.
  std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const InstanceLock first(data);
  EXPECT_EQ(first.outcome(), InstanceLock::Outcome::Held);
  EXPECT_EQ(InstanceLock(data).outcome(), InstanceLock::Outcome::Busy);
  std::filesystem::permissions(data, std::filesystem::perms::owner_all);
}

// Removed while the game runs: the lock file alone, or the whole folder, made again by the store.
TEST_F(InstanceLockTest, ALockRemovedWhileTheGameRunsIsTakenAgain) {
  for (const bool wholeFolder : {false, true}) {
    SCOPED_TRACE(wholeFolder ? "the folder" : "the lock file");
    InstanceLock first(data);
    ASSERT_EQ(first.outcome(), InstanceLock::Outcome::Held);
    if (wholeFolder) {
      std::filesystem::remove_all(data);
      first.keep();  // not there yet: nothing to lock
      std::filesystem::create_directories(data);
    } else {
      std::filesystem::remove(data / InstanceLock::kFileName);
      // Checked before keep() runs, so with the lock file gone only the folder's lock can be what
      // refuses.
      EXPECT_EQ(InstanceLock(data).outcome(), InstanceLock::Outcome::Busy) << "the folder's lock still holds";
    }
    first.keep();
    // The probe reports a missing file as free, so this shows both that keep() made the file again
    // and that it is locked.
    EXPECT_FALSE(lockFileFree());
    EXPECT_EQ(InstanceLock(data).outcome(), InstanceLock::Outcome::Busy);
  }
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

}  // namespace
