// A disk that fills up under the store and gets room again later. A store closed on a full disk
// leaves its newest values in the write-ahead log (folding the log into the file needs the file
// to grow); whoever opens it next, on a disk still full, must read them from there, and nothing
// saved before must be lost once the disk has room again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "durability/power_loss_vfs.h"
#include "platform/sqlite_preference_store.h"
#include "platform/store_test_support.h"

namespace {

class FullDiskTest : public testing::Test {
 protected:
  ErrorLog errors;  // the store says it cannot save; expected here
  PowerLossVfs disk;
  TempDir dir;
  const std::string reviews = std::string(20000, 'r');  // spills over pages, so the file must grow
  // More than the store keeps room for: its save is refused on a full disk.
  const std::string manyReviews = std::string(200000, 'm');

  // An order counted with a review list too long for the room the store keeps.
  bool saveAnOrder(PreferenceStore& store, int orders) {
    store.beginGroup();
    store.setInt("TotalOders", orders);
    store.setString("listofreview", manyReviews);
    return store.endGroup();
  }

  // A played store, closed while the disk is full: its last saves may be only in the log.
  void playUntilTheDiskFills() {
    SqlitePreferenceStore store(dir.path());
    ASSERT_TRUE(store.setInt("firstentry", 0));
    ASSERT_TRUE(store.setInt("TotalOders", 1));
    ASSERT_TRUE(store.setString("listofreview", reviews));
    disk.fillDisk(true);
    EXPECT_FALSE(saveAnOrder(store, 2));
  }

  bool anyMovedAside() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
  }
};

TEST_F(FullDiskTest, AStoreOpenedOnAFullDiskReadsItsLogAndKeepsTheProgressOnceThereIsRoom) {
  playUntilTheDiskFills();
  {
    SqlitePreferenceStore store(dir.path());
    EXPECT_EQ(store.getInt("firstentry"), 0) << "read as a fresh install";
    EXPECT_EQ(store.getInt("TotalOders"), 1);
    EXPECT_TRUE(store.getString("listofreview") == reviews) << "the reviews in the log";
    // What the game does at start: keys it finds absent are created as on a fresh install.
    if (!store.hasKey("firstentry")) store.setInt("firstentry", 1);
    EXPECT_FALSE(saveAnOrder(store, store.getInt("TotalOders") + 1));
    disk.fillDisk(false);
    EXPECT_TRUE(store.setInt("TotalCash", 600));
    EXPECT_TRUE(store.savesToDevice());
  }
  SqlitePreferenceStore reopened(dir.path());
  EXPECT_EQ(reopened.getInt("firstentry"), 0);
  EXPECT_EQ(reopened.getInt("TotalOders"), 2) << "the order counted on the full disk is saved with the next write";
  EXPECT_EQ(reopened.getInt("TotalCash"), 600);
  EXPECT_TRUE(reopened.getString("listofreview") == manyReviews);
  EXPECT_FALSE(anyMovedAside());
}

TEST_F(FullDiskTest, WhatARunKeptInMemoryIsSavedWhenItClosesWithRoomOnTheDisk) {
  {
    SqlitePreferenceStore store(dir.path());
    ASSERT_TRUE(store.setInt("TotalOders", 1));
    disk.fillDisk(true);
    EXPECT_FALSE(saveAnOrder(store, 2));
    disk.fillDisk(false);
  }
  EXPECT_EQ(SqlitePreferenceStore(dir.path()).getInt("TotalOders"), 2);
}

// Another file takes the last of the disk while the game plays (the analytics log does). The
// log only grows while saves fail, as no save gets through to fold it back; folded, its room
// takes the saves again, and the file's room kept ahead takes what the orders add.
TEST_F(FullDiskTest, ADiskFilledByAnotherFileGoesOnTakingTheOrdersSaves) {
  {
    SqlitePreferenceStore store(dir.path());
    ASSERT_TRUE(store.setString("listofreview", reviews));
  }
  SqlitePreferenceStore store(dir.path());
  for (int order = 1; order <= 20; ++order) ASSERT_TRUE(store.setInt("TotalOders", order));
  disk.setFreeBytes(0);
  std::string grown = reviews;
  for (int order = 21; order <= 60; ++order) {
    grown += std::string(80, 'n');  // an order's review
    store.beginGroup();
    store.setInt("TotalOders", order);
    store.setString("listofreview", grown);
    ASSERT_TRUE(store.endGroup()) << "order " << order;
  }
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
  disk.fillDisk(false);
  SqlitePreferenceStore reopened(dir.path());
  EXPECT_EQ(reopened.getInt("TotalOders"), 60);
  EXPECT_TRUE(reopened.getString("listofreview") == grown);
}

// A store the run could not read at all is left as it is: saving the run's fresh start over it
// would replace the progress it holds.
TEST_F(FullDiskTest, AStoreThatCouldNotBeReadIsNeverSavedOver) {
  { ASSERT_TRUE(SqlitePreferenceStore(dir.path()).setInt("TotalOders", 7)); }
  disk.cutPowerAt(disk.operations());  // the device refuses even to open the file
  {
    SqlitePreferenceStore store(dir.path());
    EXPECT_EQ(store.getInt("TotalOders"), 0);
    std::mt19937 random(1);
    disk.restore(random);
    EXPECT_FALSE(store.setInt("TotalOders", 1));
    EXPECT_FALSE(store.savesToDevice());
  }
  EXPECT_EQ(SqlitePreferenceStore(dir.path()).getInt("TotalOders"), 7);
}

}  // namespace
