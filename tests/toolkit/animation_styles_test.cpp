/*
 * Checks the timing, end values and callbacks of the sprite and UI animation styles. Each test
 * starts styles on new objects, lets time pass with run or secondsUntil, and compares where things
 * ended with which callbacks came. Some styles replace one already running on the same object, and
 * the replaced one must then stay silent, while others run side by side. The flag before the
 * callback selects real time, which goes on while the time scale is 0.
 */
#include "engine/sprite.h"
#include "engine/ui.h"
#include "toolkit/pre_animations_sp.h"
#include "toolkit/pre_animations_ui.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using Larkspur::PreAnimationsSP;
using Larkspur::PreAnimationsUI;

TEST_F(ToolkitTest, StyleScaleGoesOutAndBackInTwiceSecWhateverTheStartScale) {
  auto item = eng::GameObject::Create("Item");
  // Lies outside the range from 1 to 2 given below, so ending at 1 shows that the item returns to
  // the given scale and not to this one.
  item->setLocalScale({3, 3, 3});
  bool called = false;
  PreAnimationsSP::StyleScale(*item, {1, 1, 1}, {2, 2, 2}, 0.5f, false, [&] { called = true; });
  // 0.5 s out and 0.5 s back make 1.0 s, with three frames of tolerance.
  EXPECT_NEAR(secondsUntil([&] { return called; }), 1.0, 3 * kFrame);
  EXPECT_EQ(item->localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(ToolkitTest, StyleMoveXStopsARunningStyleMoveWithoutItsCallback) {
  auto item = eng::GameObject::Create("Item");
  std::vector<std::string> calls;
  PreAnimationsSP::StyleMove(*item, {10, 10, 0}, 1, false, [&] { calls.push_back("move"); });
  run(0.5f);
  const float stoppedY = item->position().y;
  PreAnimationsSP::StyleMoveX(*item, -4, 0.5f, false, [&] { calls.push_back("moveX"); });
  // Longer than either move needs, so the first callback would have arrived by now if its move
  // were still alive.
  run(2);
  EXPECT_EQ(calls, std::vector<std::string>{"moveX"});
  EXPECT_EQ(item->position().x, -4);
  // The first move was heading for y = 10. An unchanged y shows that it was stopped on the spot,
  // neither finished nor continued.
  EXPECT_EQ(item->position().y, stoppedY);
}

TEST_F(ToolkitTest, StyleLocalMoveRunsBesideAnotherMove) {
  auto item = eng::GameObject::Create("Item");
  int calls = 0;
  PreAnimationsSP::StyleMove(*item, {10, 0, 0}, 1, false, [&] { ++calls; });
  PreAnimationsSP::StyleLocalMove(*item, {0, 5, 0}, 0.5f, false, [&] { ++calls; });
  run(1.5f);
  EXPECT_EQ(calls, 2);
}

TEST_F(ToolkitTest, StyleMoveSpTravelsAtSecUnitsPerSecond) {
  auto item = eng::GameObject::Create("Item");
  bool called = false;
  // The 5 is a speed, not a duration: 10 units take 2 s, so after one second the item is near 5
  // and has about one second left.
  PreAnimationsSP::StyleMoveSp(*item, {10, 0, 0}, 5, false, [&] { called = true; });
  run(1);
  EXPECT_NEAR(item->position().x, 5, 0.2f);  // linear
  EXPECT_NEAR(secondsUntil([&] { return called; }), 1.0, 3 * kFrame);
  EXPECT_EQ(item->position(), (eng::Vec3{10, 0, 0}));
}

TEST_F(ToolkitTest, RealTimeStylesFinishWhileTimeIsStoppedAndGameTimeOnesWait) {
  auto sprite = eng::GameObject::Create("Sprite");
  auto& first = sprite->AddComponent<eng::SpriteRenderer>();
  auto& second = eng::GameObject::Create("Other")->AddComponent<eng::SpriteRenderer>();
  auto canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto panel = eng::CreateUIObject("Panel", canvas.get());
  auto& rect = *panel->GetComponent<eng::RectTransform>();
  auto& image = panel->AddComponent<eng::Image>();

  std::vector<std::string> calls;
  // The text is copied into the callback because mark's own parameter is gone by the time the
  // callback runs; the list is held by reference.
  auto mark = [&calls](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  engine.time().timeScale = 0;
  PreAnimationsSP::StyleFadeOutAndInDuel(first, second, 0.3f, true, mark("duel"));
  PreAnimationsUI::StyleRecMoveY(rect, 200, 0.3f, true, mark("rect"));
  PreAnimationsUI::StyleColor(image, {1, 0, 0, 1}, 0.3f, true, mark("colour"));
  PreAnimationsSP::StyleFadeOut(first, 0.3f, 0.5f, false, mark("game time"));
  run(1);
  // The order is that of finishing, not starting: the duel was started first and calls back last.
  // The game-time fade is absent although a second has passed.
  EXPECT_EQ(calls, (std::vector<std::string>{"rect", "colour", "duel"}));
  EXPECT_EQ(first.color.a, 0);
  EXPECT_EQ(second.color.a, 1);
  EXPECT_EQ(rect.anchoredPosition().y, 200);
  EXPECT_EQ(image.color, (eng::Color{1, 0, 0, 1}));

  engine.time().timeScale = 1;
  // Enough for the waiting 0.3 s fade, which now brings the first sprite from alpha 0 to the given
  // 0.5.
  run(0.5f);
  EXPECT_EQ(calls.back(), "game time");
  EXPECT_EQ(first.color.a, 0.5f);
}

TEST_F(ToolkitTest, StyleRecMoveXReplacesTheRunningRectangleMove) {
  auto canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto& rect = *eng::CreateUIObject("Bar", canvas.get())->GetComponent<eng::RectTransform>();
  std::vector<std::string> calls;
  PreAnimationsUI::StyleRecMoveX(rect, 500, 1, false, [&] { calls.push_back("first"); });
  run(0.3f);
  PreAnimationsUI::StyleRecMoveX(rect, -100, 0.3f, false, [&] { calls.push_back("second"); });
  // Runs past the moment at which the first move would have ended, so its missing callback shows
  // it was replaced, not merely late.
  run(1.5f);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_EQ(rect.anchoredPosition().x, -100);
}

}  // namespace
