/*
 * Runs the gate in a bare scene and checks that it lets the player through after one unbroken
 * hold. The fixture opens the gate while game time is stopped, and both tests read one counter
 * raised by the gate's callback. Time passes only through the frames that the tests step.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "ui/parental_gate.h"

namespace {

constexpr float kFrame = 1 / 60.f;

struct ParentalGateTest : ::testing::Test {
  ParentalGateTest() {
    engine.registerScene("#0", [] {});
    engine.LoadSceneNow(0);
    engine.time().timeScale = 0;  // the gate opens from popups that stop the game
    ParentalGate::Ask([this] { ++passed; });
    engine.step(kFrame);
  }
  eng::Vec2 centreOf(const char* name) {
    return engine.Find(name)->GetComponent<eng::RectTransform>()->screenRect().center();
  }
  // Leaves the pointer down on return, so a further call without a release goes on with the same
  // hold: 2.5 s and then 0.6 s make 3.1 s.
  void hold(double seconds) {
    engine.input().pointerDown(centreOf("HoldToContinue"));
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) engine.step(kFrame);
  }
  void release() {
    engine.input().pointerUp(engine.input().mousePosition());
    engine.step(kFrame);
  }

  eng::Engine engine;
  int passed = 0;
};

TEST_F(ParentalGateTest, OnlyAThreeSecondHoldOpensTheWay) {
  hold(2.5);
  release();  // let go early: the count starts again
  EXPECT_EQ(passed, 0);
  hold(2.5);
  EXPECT_EQ(passed, 0);
  hold(0.6);
  EXPECT_EQ(passed, 1);
  release();
  engine.step(kFrame);
  EXPECT_EQ(engine.Find("ParentalGate"), nullptr);
}

TEST_F(ParentalGateTest, ClosingOpensNothingAndASwitchedOffGatePassesAtOnce) {
  engine.Find("CloseParentalGate")->GetComponent<eng::Button>()->Click();
  engine.step(kFrame);
  EXPECT_EQ(engine.Find("ParentalGate"), nullptr);
  EXPECT_EQ(passed, 0);

  // The switch is static and outlives the test, so it goes back up straight after the call.
  ParentalGate::enabled = false;
  ParentalGate::Ask([this] { ++passed; });
  ParentalGate::enabled = true;
  EXPECT_EQ(passed, 1);
}

}  // namespace
