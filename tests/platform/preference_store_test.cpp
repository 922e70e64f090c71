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
  // Declared before the store so that it is destroyed after it: the SQLite maker owns the folder
  // the store has open.
  Maker maker;
  std::unique_ptr<PreferenceStore> store = maker.make();
};

using Makers = testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// Each TYPED_TEST below runs once per maker, so a rule added here binds both stores.
TYPED_TEST_SUITE(PreferenceStoreTest, Makers);

TYPED_TEST(PreferenceStoreTest, EveryKindRoundTrips) {
  // All values are written before the first is read, so a write that disturbs another key shows
  // up.
  for (const auto& [key, value] : sampleValues()) writeValue(*this->store, key, value);
  for (const auto& [key, value] : sampleValues()) expectValue(*this->store, key, value);
}

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadEmptyAndStayAbsent) {
  PreferenceStore& prefs = *this->store;
  // A getter answers the same for an absent key and a stored zero; only hasKey tells them apart,
  // as the end of this test shows.
  EXPECT_EQ(prefs.getInt("RemoveADs"), 0);
  EXPECT_EQ(prefs.getInt("Powers"), 0);
  EXPECT_EQ(prefs.getFloat("SoundVoul"), 0.0f);
  EXPECT_EQ(prefs.getString("VibratVoul"), "");
  for (const char* key : {"RemoveADs", "Powers", "SoundVoul", "VibratVoul"}) EXPECT_FALSE(prefs.hasKey(key)) << key;

  prefs.setInt("RemoveADs", 0);
  EXPECT_TRUE(prefs.hasKey("RemoveADs")) << "a stored zero is present";
}

TYPED_TEST(PreferenceStoreTest, WriteReplacesKindAndOtherKindsReadEmpty) {
  PreferenceStore& prefs = *this->store;
  // One key passes through int, text and float. After each write the getters of the other kinds
  // must give their empty value, with no conversion and no leftover.
  prefs.setInt("SoundVoul", 7);
  EXPECT_EQ(prefs.getString("SoundVoul"), "");
  EXPECT_EQ(prefs.getFloat("SoundVoul"), 0.0f) << "an int is not read as a float";

  prefs.setString("SoundVoul", "on");
  EXPECT_EQ(prefs.getString("SoundVoul"), "on");
  EXPECT_EQ(prefs.getInt("SoundVoul"), 0);

  prefs.setFloat("SoundVoul", 0.5f);
  EXPECT_EQ(prefs.getFloat("SoundVoul"), 0.5f);
  EXPECT_EQ(prefs.getString("SoundVoul"), "");
  EXPECT_EQ(prefs.getInt("SoundVoul"), 0);
}

}  // namespace
