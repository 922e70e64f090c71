#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/frame_pacer.h"

namespace {

using eng::FramePacer;

// A virtual clock the pacer waits on: waiting moves it to the due time, plus a lateness
// that a busy machine adds now and then.
struct VirtualLoop {
  double now = 0;
  FramePacer pacer{[this] { return now; }};
  int frame = 0;
  float next() {
    now += pacer.untilNextFrame() + (++frame % 7 == 0 ? 0.003 : 0.0);
    return pacer.beginFrame();
  }
};

eng::Sequence waitThenMark(float seconds, bool* done) {
  co_await eng::WaitGame(seconds);
  *done = true;
}

class Host : public eng::Component {};

TEST(FramePacer, ASequenceOf231SecondsEndsAfter231SecondsOfGameTimeAtAnyRate) {
  for (int rate : {30, 60, 140}) {
    SCOPED_TRACE(rate);
    eng::Engine engine;
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
    auto host = eng::GameObject::Create("host");
    bool done = false;
    host->AddComponent<Host>().StartCoroutine(waitThenMark(2.31f, &done));
    VirtualLoop loop;
    loop.pacer.setRate(rate);
    const double start = loop.now;
    while (!done && engine.time().frameCount < 10000) engine.step(loop.next());
    ASSERT_TRUE(done);
    EXPECT_GE(engine.time().time, 2.31 - 1e-4);
    EXPECT_LT(engine.time().time, 2.31 + 1.0 / rate + 0.004);
    // Game time is the real time the frames covered, however many frames there were.
    EXPECT_NEAR(engine.time().time, loop.now - start + 1.0 / rate, 1e-4);
  }
}

TEST(FramePacer, FramesAreDueOnePeriodApartAndALateLoopDoesNotRaceToCatchUp) {
  VirtualLoop loop;
  loop.pacer.setRate(50);
  EXPECT_FLOAT_EQ(loop.pacer.beginFrame(), 0.02f);  // the first frame counts one period
  EXPECT_NEAR(loop.pacer.untilNextFrame(), 0.02, 1e-9);
  loop.now += 0.005;
  EXPECT_NEAR(loop.pacer.untilNextFrame(), 0.015, 1e-9);
  loop.now += 0.016;  // 1 ms late
  EXPECT_NEAR(loop.pacer.beginFrame(), 0.021, 1e-6);
  EXPECT_NEAR(loop.pacer.untilNextFrame(), 0.019, 1e-9);  // due on the grid, not a period after now

  loop.now += 0.5;  // a stall: one frame of at most kMaxDelta, then the grid starts afresh
  EXPECT_FLOAT_EQ(loop.pacer.beginFrame(), FramePacer::kMaxDelta);
  EXPECT_NEAR(loop.pacer.untilNextFrame(), 0.02, 1e-9);

  loop.pacer.setRate(10);  // a new rate counts from the last frame's start
  EXPECT_NEAR(loop.pacer.untilNextFrame(), 0.1, 1e-9);
  loop.pacer.setRate(0);
  EXPECT_EQ(loop.pacer.rate(), FramePacer::kDefaultRate);
}

}  // namespace
