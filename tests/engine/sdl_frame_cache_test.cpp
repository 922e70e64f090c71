/*
 * Checks that an entry looked up in every frame stays in the cache while an untouched one is
 * dropped.
 */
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

}  // namespace
