/*
 * Checks the random helpers that remember earlier draws, each memory being chosen by an index
 * passed as the last argument. The fixture base empties both memory lists, and this fixture then
 * adds five entries to each, so indexes 0 to 4 are valid at the start of a test. Draws exclude the
 * upper bound, and -1 stands for no number.
 */
#include <set>

#include "toolkit/pre_action.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/user_property_set.h"

namespace {

using Larkspur::PreAction;

struct RandomTest : ToolkitTest {
  RandomTest() { PreAction::SetElementsOfRandomBunbers(); }
};

TEST_F(RandomTest, NonRepeatingAlternatesOnTwoNumbersAndKeepsMemoriesApart) {
  int previous = PreAction::RandomNonRepeating(0, 2, 1);
  for (int i = 0; i < 20; ++i) {
    const int next = PreAction::RandomNonRepeating(0, 2, 1);
    // The range holds just 0 and 1, so a draw that may not repeat must be the other one.
    EXPECT_EQ(next, 1 - previous);
    previous = next;
  }
  EXPECT_EQ(PreAction::HelperNonRepeating[0].PreviousNumber, -1);  // untouched memory
  EXPECT_EQ(PreAction::HelperNonRepeating[1].PreviousNumber, previous);
}

TEST_F(RandomTest, NonRepeatingGivesTheOnlyNumberBackInsteadOfHanging) {
  EXPECT_EQ(PreAction::RandomNonRepeating(7, 8, 2), 7);
  EXPECT_EQ(PreAction::RandomNonRepeating(7, 8, 2), 7);
  EXPECT_EQ(PreAction::RandomNonRepeating(4, 4, 2), 4);  // an empty range gives min, like Random
  EXPECT_EQ(PreAction::RandomNonRepeating(4, 4, 2), 4);
}

TEST_F(RandomTest, UniqueStopsAtMaxMinusOneNumbersAndWhenTheRangeRunsDry) {
  std::set<int> seen;
  for (int i = 0; i < 4; ++i) {
    const int n = PreAction::RandomUniquePlusNonRepeating(0, 5, 0);
    EXPECT_TRUE(n >= 0 && n < 5) << n;
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 4u);
  // The limit is max - 1 = 4 numbers, so the fifth draw fails although one of 0 to 4 is still
  // unused.
  EXPECT_EQ(PreAction::RandomUniquePlusNonRepeating(0, 5, 0), -1);
  EXPECT_EQ(PreAction::RandomUniquePlusNonRepeating(0, 5, 0), -1);
  EXPECT_EQ(PreAction::HelperUnique[0].TempNoList.size(), 4u);

  std::set<int> high{PreAction::RandomUniquePlusNonRepeating(3, 5, 1),
                     PreAction::RandomUniquePlusNonRepeating(3, 5, 1)};
  // Here the limit would also be 4, but the range holds only 3 and 4, so it runs dry after two
  // draws.
  EXPECT_EQ(high, (std::set<int>{3, 4}));
  EXPECT_EQ(PreAction::RandomUniquePlusNonRepeating(3, 5, 1), -1);  // would otherwise redraw forever
  EXPECT_TRUE(logged("<color=red>1</color>"));
  EXPECT_TRUE(logged("<color=yellow>2</color>"));
}

TEST_F(RandomTest, UnknownMemoryLogsOneErrorAndGivesMinusOne) {
  // Index 5 is one past the last of the five memories.
  EXPECT_EQ(PreAction::RandomNonRepeating(0, 10, 5), -1);
  EXPECT_EQ(PreAction::RandomUniquePlusNonRepeating(0, 10, -1), -1);
  EXPECT_EQ(errors().size(), 2u);
}

TEST_F(RandomTest, EachCallAddsFiveMemoriesButUserPropertySetCallsOncePerRun) {
  EXPECT_EQ(PreAction::HelperUnique.size(), 5u);
  eng::GameObject::Create("Props")->AddComponent<Larkspur::UserPropertySet>();
  eng::GameObject::Create("Props2")->AddComponent<Larkspur::UserPropertySet>();
  engine.step(kFrame);
  // Five from the fixture and five from the first component; a second call would have made it 15.
  EXPECT_EQ(PreAction::HelperUnique.size(), 10u);
  EXPECT_EQ(PreAction::HelperNonRepeating.size(), 10u);
  EXPECT_TRUE(Larkspur::UserPropertySet::AticeOnce);
}

}  // namespace
