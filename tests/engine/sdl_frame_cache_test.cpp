#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/frame_cache.h"

namespace {

TEST(SdlFrameCache, ForgetsOnlyWhatWentUnusedForLongerThanItsLimit) {
  eng::sdl::FrameCache<std::string, int> cache(2);
  cache.insert("kept", 1);
  cache.insert("dropped", 2);
  // Five frames outlast the limit of 2, so only the lookup saves "kept".
  for (int frame = 0; frame < 5; ++frame) {
    ASSERT_NE(cache.find("kept"), nullptr);
    cache.endFrame();
  }
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.find("dropped"), nullptr);
  EXPECT_EQ(*cache.find("kept"), 1);
  cache.insert("kept", 3);  // a new value for a known key replaces it
  EXPECT_EQ(*cache.find("kept"), 3);
}

// Over its budget, what waits unused goes, the longest unused first; what this frame used
// stays whatever it costs.
TEST(SdlFrameCache, HoldsWhatWaitsUnusedToABudgetDroppingTheOldestFirst) {
  eng::sdl::FrameCache<std::string, int> cache(100);
  cache.insert("oldest", 5);
  cache.endFrame();
  cache.insert("older", 5);
  cache.endFrame();
  cache.insert("newer", 5);
  cache.endFrame();
  cache.insert("in use", 50);
  cache.trimIdle(10, [](int cost) { return cost; });
  EXPECT_EQ(cache.find("oldest"), nullptr);
  EXPECT_NE(cache.find("older"), nullptr);  // found, so in use from now on
  EXPECT_NE(cache.find("newer"), nullptr);
  EXPECT_NE(cache.find("in use"), nullptr);
  cache.trimIdle(0, [](int cost) { return cost; });
  EXPECT_EQ(cache.size(), 3u);
}

}  // namespace
