// The facade's list records, the review list it keeps in memory, and its behaviour without an
// installed store.
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "platform/review_list.h"
#include "store_test_support.h"

namespace {

// Installs a store in memory behind the static facade for one test. The destructor's body runs
// before the members are destroyed, so the facade lets go of the store while it still exists.
class PlayerPrefsTest : public testing::Test {
 protected:
  PlayerPrefsTest() { PlayerPrefs::Use(&store); }
  ~PlayerPrefsTest() override { PlayerPrefs::Use(nullptr); }
  MemoryPreferenceStore store;
  ErrorLog errors;
};

TEST_F(PlayerPrefsTest, IntListsAreStoredAsCompactRecordsInOrderWithDuplicates) {
  // The last case holds both ends of the int range. The lowest value is written as a subtraction
  // because 2147483648 does not fit an int, and the minus sign would be applied only after it was
  // read.
  const std::vector<std::pair<std::vector<int>, std::string>> cases = {
      {{4, 0, 7}, R"({"list":[4,0,7]})"},
      {{}, R"({"list":[]})"},
      {{3, 3, 1, 3}, R"({"list":[3,3,1,3]})"},
      {{-2147483647 - 1, 2147483647}, R"({"list":[-2147483648,2147483647]})"},
  };
  for (const auto& [list, text] : cases) {
    PlayerPrefs::SetIntList("foodlist", list);
    EXPECT_EQ(PlayerPrefs::GetString("foodlist"), text);
    EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), list) << text;
  }
  EXPECT_TRUE(errors.lines.empty());
}

// The quote, backslash and line break in the second message must come out as JSON escapes. The
// expected text is a raw string, so its `\n` is two characters, as stored.
TEST_F(PlayerPrefsTest, ReviewListsKeepMemberOrderAndEscapeMessages) {
  const std::vector<RewvieDetail> reviews = {{3, "Yum", true}, {1, "Too \"hot\"\\\n", false}, {2, "", true}};
  PlayerPrefs::SetReviewList("listofreview", reviews);
  EXPECT_EQ(PlayerPrefs::GetString("listofreview"),
            R"({"list":[{"stars":3,"message":"Yum","maleOrFemale":true},)"
            R"({"stars":1,"message":"Too \"hot\"\\\n","maleOrFemale":false},)"
            R"({"stars":2,"message":"","maleOrFemale":true}]})");
  EXPECT_EQ(PlayerPrefs::GetReviewList("listofreview"), reviews);
  EXPECT_TRUE(errors.lines.empty());
}

// A read must not write: the keys are still absent after both lists were asked for. A missing list
// is normal and logs nothing.
TEST_F(PlayerPrefsTest, AbsentListsReadEmptyAndAreNotCreated) {
  EXPECT_TRUE(PlayerPrefs::GetIntList("ChoiceList").empty());
  EXPECT_TRUE(PlayerPrefs::GetReviewList("listofreview").empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("ChoiceList"));
  EXPECT_FALSE(PlayerPrefs::HasKey("listofreview"));
  EXPECT_TRUE(errors.lines.empty());
}

// Nothing is salvaged from a bad record: [1,"2"] reads as empty, not as 1. The numbers 2147483648
// and -2147483649 lie one past either end of the range. The stored text stays, so reading does not
// destroy what could not be understood.
TEST_F(PlayerPrefsTest, MalformedIntListReadsEmptyWithOneErrorAndStaysStored) {
  for (const char* text : {"", "not json", "[4,0,7]", R"({"items":[1]})", R"({"list":5})", R"({"list":[1,"2"]})",
                           R"({"list":[1.5]})", R"({"list":[2147483648]})", R"({"list":[-2147483649]})",
                           R"({"list":[4,0,7]} trailing)", R"({"list":[null]})"}) {
    // Cleared for each text, so that the count of one below belongs to this text alone.
    errors.lines.clear();
    PlayerPrefs::SetString("ChoiceList", text);
    EXPECT_TRUE(PlayerPrefs::GetIntList("ChoiceList").empty()) << text;
    ASSERT_EQ(errors.lines.size(), 1u) << text;
    EXPECT_NE(errors.lines[0].find("\"ChoiceList\""), std::string::npos) << errors.lines[0];
    EXPECT_EQ(PlayerPrefs::GetString("ChoiceList"), text);
  }
}

// Each entry needs all three members with their exact types. A number in quotes or a 1 in place of
// true is not converted, and one bad entry empties the whole list.
TEST_F(PlayerPrefsTest, MalformedReviewListReadsEmptyWithOneError) {
  for (const char* text : {R"({"list":[{"stars":3,"message":"a"}]})",
                           R"({"list":[{"stars":"3","message":"a","maleOrFemale":true}]})",
                           R"({"list":[{"stars":3,"message":7,"maleOrFemale":true}]})",
                           R"({"list":[{"stars":3,"message":"a","maleOrFemale":1}]})", R"({"list":[3]})"}) {
    errors.lines.clear();
    PlayerPrefs::SetString("listofreview", text);
    EXPECT_TRUE(PlayerPrefs::GetReviewList("listofreview").empty()) << text;
    EXPECT_EQ(errors.lines.size(), 1u) << text;
    EXPECT_EQ(PlayerPrefs::GetString("listofreview"), text);
  }
}

TEST_F(PlayerPrefsTest, ListUnderANonTextValueReadsEmptyWithOneError) {
  PlayerPrefs::SetInt("TotalfoodHold", 3);
  EXPECT_TRUE(PlayerPrefs::GetIntList("TotalfoodHold").empty());
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalfoodHold"), 3);
}

// Two writes and two reads without an installed store log one line between them, and the values
// can still be read back during the run.
TEST(PlayerPrefsFallbackTest, WithoutAStoreValuesLastTheRunAndOneErrorIsLogged) {
  ErrorLog errors;
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::SetInt("TotalCash", 10);
  PlayerPrefs::SetString("gender", "male");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 10);
  EXPECT_EQ(PlayerPrefs::GetString("gender"), "male");
  EXPECT_EQ(errors.lines.size(), 1u);
}

// These keys name values already on players' devices, so their uneven spelling and capitals must
// stay. A tidied key would no longer find what was stored under the old one.
TEST(PrefKeysTest, NumberedKeysAreSpelledAsStored) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {pref_keys::foodintro(0), "foodintro0"},       {pref_keys::foodintro(12), "foodintro12"},
      {pref_keys::clothsintro(3), "Clothsintro3"},   {pref_keys::item(1), "Item1"},
      {pref_keys::dayUnlock(3), "Day3_unlock"},      {pref_keys::dayCollected(10), "Day10_collected"},
      {pref_keys::mFlag(4), "m4"},                   {pref_keys::candidateName(2), "CandiacateName2"},
      {pref_keys::itemLock("Dress", 0), "Dress0"},   {pref_keys::itemCrLock("Hat", 2), "Hatcr2"},
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(key, expected);
}

// The review list kept in memory: what an order appends is stored exactly as encoding the whole
// list would store it, whatever the list started from.
TEST_F(PlayerPrefsTest, AppendedReviewsAreStoredAsTheWholeListEncoded) {
  // Quotes, characters outside ASCII and an empty message, so that an appended entry meets the
  // same escaping as the full encoder.
  const std::vector<RewvieDetail> added = {{3, "Yum \"really\" 🌶️", true}, {1, "", false}};
  struct Start {
    const char* name;
    std::optional<std::string> stored;
    std::vector<RewvieDetail> entries;
  };
  // The message `a,]}` holds the characters that end an entry and a list, which must not be taken
  // for the end of the record. The last start has other spacing and member order, yet after an
  // append the whole text must be in the encoder's own form.
  const std::vector<Start> starts = {
      {"absent", std::nullopt, {}},
      {"empty", R"({"list":[]})", {}},
      {"two entries", R"({"list":[{"stars":2,"message":"Nice","maleOrFemale":false},{"stars":3,"message":"a,]}","maleOrFemale":true}]})",
       {{2, "Nice", false}, {3, "a,]}", true}}},
      {"spaced by hand", R"( { "list" : [ {"maleOrFemale":true, "stars":1, "message":"x"} ] } )", {{1, "x", true}}},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    // Empties the store in place and installs it again. The starting text then goes straight into
    // the store, past the facade, and the list read next must come from it and not from the round
    // before.
    store = MemoryPreferenceStore();
    PlayerPrefs::Use(&store);
    if (start.stored) store.setString("listofreview", *start.stored);
    std::vector<RewvieDetail> expected = start.entries;
    EXPECT_EQ(*ReviewList::All(), expected);
    for (const RewvieDetail& review : added) {
      ReviewList::Append(review);
      expected.push_back(review);
      // Compared after each append, since the first one starts from the stored text and the second
      // from what the first left behind.
      EXPECT_EQ(store.getString("listofreview"), list_record::encode(expected));
      EXPECT_EQ(*ReviewList::All(), expected);
    }
  }
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// All() hands out a list that later appends do not change: `before` keeps its one entry while a
// new call sees two. Writing the key through the facade, or installing another store, must also
// replace the list kept in memory.
TEST_F(PlayerPrefsTest, AHeldListStaysAsItWasAndWritesOfTheKeyAreReadAgain) {
  PlayerPrefs::SetReviewList("listofreview", {{3, "first", true}});
  const ReviewList::Entries before = ReviewList::All();
  ReviewList::Append({2, "second", false});
  EXPECT_EQ(before->size(), 1u);
  EXPECT_EQ(ReviewList::All()->size(), 2u);

  PlayerPrefs::SetReviewList("listofreview", {{1, "replaced", true}});
  ASSERT_EQ(ReviewList::All()->size(), 1u);
  EXPECT_EQ(ReviewList::All()->front().message, "replaced");

  MemoryPreferenceStore other;
  PlayerPrefs::Use(&other);
  EXPECT_TRUE(ReviewList::All()->empty()) << "another store, another list";
}

}  // namespace
