// The behaviour both stores share, run against each of them.
#include <memory>

#include "platform/memory_preference_store.h"
#include "platform/sqlite_preference_store.h"
#include "store_test_support.h"

namespace {

struct MemoryStoreMaker {
  std::unique_ptr<PreferenceStore> make() { return std::make_unique<MemoryPreferenceStore>(); }
};

struct SqliteStoreMaker {
  TempDir dir;
  std::unique_ptr<PreferenceStore> make() { return std::make_unique<SqlitePreferenceStore>(dir.path()); }
};

template <typename Maker>
class PreferenceStoreTest : public testing::Test {
 protected:
  Maker maker;
  std::unique_ptr<PreferenceStore> store = maker.make();
};

using Makers = testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreTest, Makers);

TYPED_TEST(PreferenceStoreTest, EveryKindRoundTrips) {
  for (const auto& [key, value] : sampleValues()) writeValue(*this->store, key, value);
  for (const auto& [key, value] : sampleValues()) expectValue(*this->store, key, value);
}

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadEmptyAndStayAbsent) {
  PreferenceStore& store = *this->store;
  EXPECT_EQ(store.getInt("RemoveADs"), 0);
  EXPECT_EQ(store.getInt("Powers"), 0);
  EXPECT_EQ(store.getFloat("SoundVoul"), 0.0f);
  EXPECT_EQ(store.getString("VibratVoul"), "");
  for (const char* key : {"RemoveADs", "Powers", "SoundVoul", "VibratVoul"}) EXPECT_FALSE(store.hasKey(key)) << key;

  store.setInt("RemoveADs", 0);
  EXPECT_TRUE(store.hasKey("RemoveADs")) << "a stored zero is present";
}

TYPED_TEST(PreferenceStoreTest, WriteReplacesKindAndOtherKindsReadEmpty) {
  PreferenceStore& store = *this->store;
  store.setInt("SoundVoul", 7);
  EXPECT_EQ(store.getString("SoundVoul"), "");
  EXPECT_EQ(store.getFloat("SoundVoul"), 0.0f) << "an int is not read as a float";

  store.setString("SoundVoul", "on");
  EXPECT_EQ(store.getString("SoundVoul"), "on");
  EXPECT_EQ(store.getInt("SoundVoul"), 0);

  store.setFloat("SoundVoul", 0.5f);
  EXPECT_EQ(store.getFloat("SoundVoul"), 0.5f);
  EXPECT_EQ(store.getString("SoundVoul"), "");
  EXPECT_EQ(store.getInt("SoundVoul"), 0);
}

}  // namespace
