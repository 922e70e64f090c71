/*
 * Checks that one holder at a time gets the lock on a data folder, that a second is told it is
 * busy, and that other folders are unaffected.
 */
#include "platform/instance_lock.h"

#include "store_test_support.h"

namespace {

TEST(InstanceLockTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build has one process, and flock() does nothing there";
#endif
  TempDir dir;
  ErrorLog errors;
  {
    const InstanceLock first(dir.path() / "data");
    EXPECT_EQ(first.outcome(), InstanceLock::Outcome::Held);
    const InstanceLock second(dir.path() / "data");
    EXPECT_EQ(second.outcome(), InstanceLock::Outcome::Busy);
    const InstanceLock elsewhere(dir.path() / "other");
    EXPECT_EQ(elsewhere.outcome(), InstanceLock::Outcome::Held);
  }
  // The block above destroyed the first holder, which released the folder.
  const InstanceLock after(dir.path() / "data");
  EXPECT_EQ(after.outcome(), InstanceLock::Outcome::Held);
  EXPECT_TRUE(errors.lines.empty());
}

}  // namespace
