/*
 * Checks the blinking and scaling effects: how long they take, the alpha or scale they pass
 * through and end on, and when they call back. Each test starts an effect on a new object, steps
 * the engine and reads the value directly. Endless effects are ended by their stop call or by
 * another effect on the same object.
 */
#include "engine/sprite.h"
#include "engine/ui.h"
#include "toolkit/pre_action.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using Larkspur::PreAction;

struct EffectsTest : ToolkitTest {
  // Starts invisible, so any alpha seen later comes from the effect. The reference stays in use
  // after the local handle is gone, which relies on the object being kept alive elsewhere.
  eng::Image& image() {
    auto object = eng::GameObject::Create("Glow");
    auto& glow = object->AddComponent<eng::Image>();
    glow.color.a = 0;
    return glow;
  }
};

TEST_F(EffectsTest, StrongBlinkJumpsToFullThenFadesOverSec) {
  auto& glow = image();
  bool called = false;
  PreAction::SingleBlinkImg(glow, 0.5f, 1, 0, true, false, [&] { called = true; });
  engine.step(kFrame);
  EXPECT_EQ(glow.color.a, 1);
  const double seconds = secondsUntil([&] { return called; });
  EXPECT_NEAR(seconds, 0.5, 3 * kFrame);
  EXPECT_EQ(glow.color.a, 0);
}

TEST_F(EffectsTest, SoftBlinkTakesTwiceSecAndRealTimeBlinksRunWhilePaused) {
  for (bool realTime : {false, true}) {
    auto& glow = image();
    bool called = false;
    engine.time().timeScale = realTime ? 0 : 1;
    PreAction::SingleBlinkImg(glow, 0.5f, 1, 0, false, realTime, [&] { called = true; });
    // 0.5 s up and 0.5 s down. The same figure is expected at time scale 0, so secondsUntil has to
    // count stepped time, not scaled time.
    EXPECT_NEAR(secondsUntil([&] { return called; }), 1.0, 3 * kFrame) << realTime;
  }
}

TEST_F(EffectsTest, BlinkLoopYoyosUntilStoppedAtTheGivenAlpha) {
  auto object = eng::GameObject::Create("Star");
  auto& star = object->AddComponent<eng::SpriteRenderer>();
  star.color.a = 0.7f;
  PreAction::BlinkLoopSpr(star, 0.5f, 0.8f, false);
  engine.step(kFrame);
  EXPECT_LT(star.color.a, 0.1f);  // from 0, not from where it was
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    engine.step(kFrame);
    // The peak must be caught on the way, as the alpha is low again when the loop ends.
    highest = std::max(highest, star.color.a);
  }
  EXPECT_NEAR(highest, 0.8f, 0.02f);
  EXPECT_LT(star.color.a, 0.2f);  // back down after a full up-and-down
  PreAction::BlinkStopSpr(star, 0.3f);
  run(1);
  EXPECT_FLOAT_EQ(star.color.a, 0.3f);
}

TEST_F(EffectsTest, LongScaleBouncesFromZeroThenCallsBackAndUnLoopStopsAPulse) {
  auto item = eng::GameObject::Create("Item");
  bool called = false;
  PreAction::LongScale(*item, [&] { called = true; });
  engine.step(kFrame);
  EXPECT_EQ(item->localScale(), (eng::Vec3{0, 0, 0}));
  EXPECT_NEAR(secondsUntil([&] { return called; }), 0.8, 6 * kFrame);
  EXPECT_EQ(item->localScale(), (eng::Vec3{1, 1, 1}));

  PreAction::LoopItem(*item);
  run(0.1f);
  EXPECT_GT(item->localScale().x, 1);
  PreAction::UnLoopItem(*item);
  run(1);
  EXPECT_EQ(item->localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(EffectsTest, ShortScaleStopsAPulseAndShrinksToNothing) {
  auto item = eng::GameObject::Create("Item");
  bool called = false;
  // A pulse left running would keep changing the scale, so the exact zero at the end shows that
  // ShortScale stopped it.
  PreAction::LoopItem(*item);
  run(0.1f);
  PreAction::ShortScale(*item, [&] { called = true; });
  EXPECT_NEAR(secondsUntil([&] { return called; }), 1.0, 3 * kFrame);
  EXPECT_EQ(item->localScale(), (eng::Vec3{0, 0, 0}));
}

}  // namespace
