/*
 * Checks the easing curves alone, then tweens advanced by an engine stepped at 1/60 s. A tween
 * comes from a DO helper or from To with a getter, a setter, an end and a duration; chained calls
 * configure it before its first update, and later steps write the value and fire the callbacks.
 * Many getters, setters and callbacks capture test locals by reference, so a tween must be over,
 * or the engine no longer stepped, by the time those locals go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/node_tweens.h"
#include "engine/random.h"
#include "engine/tween.h"

namespace {

using eng::Ease;
using eng::Engine;
using eng::GameObject;
using eng::LoopType;
using eng::Tween;
using eng::Vec3;
constexpr float kFrame = 1 / 60.f;

// ---- eases ----

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndInOutHalvesMeet) {
  // Walks the enum by number, so it covers the eases declared from Linear to InOutBounce and needs
  // their values to be contiguous. The trace prints the number of the ease that failed.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    auto ease = static_cast<Ease>(e);
    SCOPED_TRACE(e);
    EXPECT_EQ(eng::evaluate(ease, 0), 0);
    EXPECT_EQ(eng::evaluate(ease, 1), 1);
    // The tolerance has to allow for steep ends: InCirc at 0.999 is 1 - sqrt(1 - 0.998), about
    // 0.955, which is just within 0.05 of 1.
    EXPECT_NEAR(eng::evaluate(ease, 0.001f), 0, 0.05);
    EXPECT_NEAR(eng::evaluate(ease, 0.999f), 1, 0.05);
    // The two points lie on either side of the middle, so a gap between the halves of an in-out
    // curve would show up as a jump.
    EXPECT_NEAR(eng::evaluate(ease, 0.49999f), eng::evaluate(ease, 0.50001f), 0.01);
  }
}

TEST(EaseTest, KnownValuesAndOvershoots) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the formulas: InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375, and OutExpo
  // at 0.5 is 1 - 2^-5 = 0.96875. OutBounce first touches 1 at 1/2.75, and InBounce is its mirror
  // image, so it touches 0 at 1 - 1/2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::InQuint, 0.5f, 0.03125f},   {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},      {Ease::OutBounce, 1 / 2.75f, 1.f}, {Ease::InBounce, 1 - 1 / 2.75f, 0.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(eng::evaluate(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease);
  // Back and elastic curves leave the range 0 to 1 on purpose, so callers must not assume that an
  // eased value stays inside it.
  EXPECT_LT(eng::evaluate(Ease::InBack, 0.2f), 0);
  EXPECT_GT(eng::evaluate(Ease::OutBack, 0.8f), 1);
  EXPECT_GT(eng::evaluate(Ease::OutElastic, 0.1f), 1);
  EXPECT_LT(eng::evaluate(Ease::InOutBack, 0.1f), 0);
}

// ---- tweens ----

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
    // Only a raw pointer is kept, so the object has to be owned elsewhere once the returned shared
    // pointer is gone.
    object = GameObject::Create("box").get();
  }
  // Steps whole frames, so the time is rounded to the nearest 1/60 s: 0.25 s is 15 steps. Rounding
  // instead of truncating keeps a float error from dropping a frame.
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.step(kFrame);
  }
  eng::TweenManager& tweens() { return engine.tweens(); }
  // A tween of a plain number, with no object behind it.
  Tween& tweenNumber(float& value, float end, float duration) {
    // The address of the number is the tween's key, which is what IsTweening(&value) looks up
    // later. The lambdas hold a reference, so the number must outlive the tween's last update.
    return tweens()
        .To(eng::TweenTarget{&value, nullptr, {}}, [&value] { return value; }, [&value](float v) { value = v; }, end,
            duration)
        .SetEase(Ease::Linear);
  }

  Engine engine;
  GameObject* object = nullptr;
};

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateAfterTheDelay) {
  eng::DOLocalMoveX(*object, 10, 1).SetEase(Ease::Linear);
  object->setLocalPosition({4, 0, 0});  // after creation, before the first update
  run(0.5f);
  // Half-way from 4 to 10 is 7; a start read at creation, when x was 0, would give 5.
  EXPECT_NEAR(object->localPosition().x, 7, 1e-3);

  auto& other = *GameObject::Create("other");
  eng::DOLocalMoveY(other, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  run(0.25f);
  other.setLocalPosition({0, -1, 0});  // still in the delay
  // 0.25 + 0.2 = 0.45 s is still inside the 0.5 s delay, so y must stay as it was set. The 0.55 s
  // that follow reach 1 s, half-way through the tween, where the value between -1 and 1 is 0.
  run(0.2f);
  EXPECT_EQ(other.localPosition().y, -1);
  run(0.55f);
  EXPECT_NEAR(other.localPosition().y, 0, 1e-3);

  auto& relative = *GameObject::Create("relative");
  relative.setLocalPosition({3, 0, 0});
  // A relative end is added to the start value: 3 + 2 = 5. The run goes past the duration, so the
  // end is compared exactly.
  eng::DOLocalMoveX(relative, 2, 0.5f).SetRelative();
  run(0.6f);
  EXPECT_EQ(relative.localPosition().x, 5);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndConfigurable) {
  float quad = 0, linear = 0;
  tweens().To(eng::TweenTarget{&quad, nullptr, {}}, [&] { return quad; }, [&](float v) { quad = v; }, 1.f, 1);
  // Changing the default affects tweens created afterwards. The first one keeps OutQuad, which
  // gives 1 - 0.5^2 = 0.75 half-way, while the second is at 0.5.
  tweens().defaultEase = Ease::Linear;
  tweens().To(eng::TweenTarget{&linear, nullptr, {}}, [&] { return linear; }, [&](float v) { linear = v; }, 1.f, 1);
  run(0.5f);
  EXPECT_NEAR(quad, 0.75f, 1e-3);
  EXPECT_NEAR(linear, 0.5f, 1e-3);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<std::pair<float, float>> samples;  // (seconds from the start, value)
    float final;
  };
  // One loop goes from 0 to 1 in one second. At 1.25 s a yoyo is a quarter of the way back, at
  // 0.75, and it finishes at 0 after an even number of loops and at 1 after an odd one. An
  // incremental loop goes on from the last end, so 2.5 s reads 2.5 and three loops finish at 3.
  const Case cases[] = {
      {LoopType::Restart, 2, {{0.5f, 0.5f}, {1.5f, 0.5f}}, 1},
      {LoopType::Yoyo, 2, {{0.5f, 0.5f}, {1.25f, 0.75f}, {1.75f, 0.25f}}, 0},
      {LoopType::Yoyo, 3, {{2.25f, 0.25f}}, 1},
      {LoopType::Incremental, 3, {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.5f, 2.5f}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    float value = 0;
    int completions = 0;
    tweenNumber(value, 1, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    float clock = 0;
    for (auto [at, expected] : c.samples) {
      // Samples count from the start of the tween, while run takes a length, so the clock holds
      // what has already been run.
      run(at - clock);
      clock = at;
      EXPECT_NEAR(value, expected, 1e-3) << at;
    }
    EXPECT_EQ(completions, 0);
    // Goes half a second past the last loop, where the value must rest on its end and completion
    // must have fired once. The tween also has to be gone by now, because it refers to a value
    // that ends with this iteration.
    run(static_cast<float>(c.loops) + 0.5f - clock);
    EXPECT_EQ(value, c.final);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens().IsTweening(&value));
  }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
  float value = 0;
  bool completed = false;
  tweenNumber(value, 1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
  run(10.1f);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tweens().IsTweening(&value));
  // 40 is even, so leg 41 rises again, and 0.1 s of its 0.25 s gives 0.4.
  EXPECT_NEAR(value, 0.4f, 1e-3);  // 10.1 s = 40 legs, then 0.1 s up
}

TEST_F(TweenTest, KillStopsWithoutCompletionOrCompletesOnRequest) {
  bool completed = false;
  eng::DOMoveX(*object, 10, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  run(0.5f);
  // DOKill returns how many tweens it ended. Without its second argument it leaves the value where
  // the last update put it and fires no completion.
  EXPECT_EQ(eng::DOKill(*object), 1);
  float stoppedAt = object->position().x;
  EXPECT_NEAR(stoppedAt, 5, 1e-3);
  run(1);
  EXPECT_EQ(object->position().x, stoppedAt);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tweens().IsTweening(object));

  // Completing a tween that is still in its delay reads its start and jumps to the end.
  eng::DOMoveY(*object, 3, 1).SetDelay(5).OnComplete([&] { completed = true; });
  run(0.1f);
  eng::DOKill(*object, true);
  EXPECT_EQ(object->position().y, 3);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, DestroyingAnObjectEndsTheTweensOfItsSubtreeSilently) {
  struct Volume : eng::Component {
    float level = 0;
  };
  auto& child = *GameObject::Create("child", object);
  auto& volume = child.AddComponent<Volume>();
  auto& bystander = *GameObject::Create("bystander");
  int callbacks = 0;
  auto count = [&] { ++callbacks; };
  // One tween is keyed to the child object and the next to a component on it, so destroying the
  // parent has to reach both kinds of target.
  eng::DOScale(child, 2, 1).OnComplete(count).OnUpdate(count);
  Volume* raw = &volume;
  tweens()
      .To(eng::TweenTarget::of(volume), [raw] { return raw->level; }, [raw](float v) { raw->level = v; }, 1.f, 1)
      .OnComplete(count);
  eng::DOMoveX(bystander, 1, 1);
  run(0.2f);
  // OnUpdate has been counting during the run above. The counter is cleared here and again after
  // the frame of the destruction, so the final check covers just the time after the object is
  // gone.
  callbacks = 0;

  eng::Destroy(object);
  engine.step(kFrame);  // the object lives until the end of this frame's update phase
  callbacks = 0;
  run(2);  // would touch freed memory if the tweens survived
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(tweens().activeCount(), 0);
  // The bystander had more than its one second, so it arrived and left the active list by
  // completing, which also lets the count above reach 0.
  EXPECT_EQ(bystander.position().x, 1);
}

TEST_F(TweenTest, TweenOfARemovedComponentIsDroppedWithoutCallbacks) {
  struct Slider : eng::Component {
    float value = 0;
  };
  auto& slider = object->AddComponent<Slider>();
  Slider* raw = &slider;
  bool completed = false;
  tweens()
      .To(eng::TweenTarget::of(slider), [raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.f, 0.5f)
      .OnComplete([&] { completed = true; });
  run(0.1f);
  // Destroys the component alone while its object lives on, so the tween must be tied to the
  // component itself. The run after it outlasts the remaining 0.4 s.
  eng::Destroy(&slider);
  run(1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenTest, PunchesAndShakesMoveAwayAndEndExactlyAtTheStart) {
  using Start = std::function<Tween&(GameObject&)>;
  using Read = Vec3 (GameObject::*)() const;
  // Pairs the call that starts an effect with the getter of the property it moves, so one loop can
  // check position, rotation and scale alike.
  struct Case {
    const char* name;
    Start start;
    Read read;
  };
  const Case cases[] = {
      {"punch position", [](GameObject& o) -> Tween& { return eng::DOPunchPosition(o, {0.3f, 0.1f, 0}, 0.5f); },
       &GameObject::localPosition},
      {"punch scale", [](GameObject& o) -> Tween& { return eng::DOPunchScale(o, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1); },
       &GameObject::localScale},
      {"punch rotation", [](GameObject& o) -> Tween& { return eng::DOPunchRotation(o, {0, 0, 20}, 0.4f, 5, 0.3f); },
       &GameObject::localEulerAngles},
      {"shake position", [](GameObject& o) -> Tween& { return eng::DOShakePosition(o, 0.7f, 0.05f); },
       &GameObject::localPosition},
      {"shake rotation", [](GameObject& o) -> Tween& { return eng::DOShakeRotation(o, 0.3f, 10, 10, 90, false); },
       &GameObject::localEulerAngles},
      {"shake scale", [](GameObject& o) -> Tween& { return eng::DOShakeScale(o, 0.5f, 0.3f); },
       &GameObject::localScale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& target = *GameObject::Create(c.name);
    // The resting pose is neither zero nor unit scale, so an effect that ended on a default pose
    // would fail the comparison with the start.
    target.node = {{1.25f, -0.75f, 0}, {0, 0, 33}, {0.7f, 0.9f, 1}};
    Vec3 start = (target.*c.read)();
    bool completed = false;
    c.start(target).OnComplete([&] { completed = true; });
    float farthest = 0;
    // The loop ends through OnComplete, so the pose read after it is the one left by the
    // completing update.
    while (!completed) {
      engine.step(kFrame);
      farthest = std::max(farthest, ((target.*c.read)() - start).length());
    }
    EXPECT_GT(farthest, 0.01f);
    // Exact equality, because an error left by one effect would add up over repeated punches and
    // shakes.
    EXPECT_EQ((target.*c.read)(), start);
  }
}

TEST_F(TweenTest, ShakesRepeatExactlyAndLeaveTheSharedGeneratorAlone) {
  // Records the camera position after each of 30 frames, enough for the 0.5 s shake, on whichever
  // engine it is given.
  auto path = [](Engine& host) {
    auto& target = *GameObject::Create("camera");
    eng::DOShakePosition(target, 0.5f, 1).SetUpdate(true);
    std::vector<Vec3> points;
    for (int i = 0; i < 30; ++i) {
      host.step(kFrame);
      points.push_back(target.localPosition());
    }
    return points;
  };
  // A copy of the generator's full state. It would differ afterwards if the shake had drawn even
  // one number from it.
  std::mt19937 before = eng::random::generator();
  auto first = path(engine);
  EXPECT_EQ(eng::random::generator(), before);
  Engine second;
  second.registerScene("A", [] {});
  second.LoadSceneNow(0);
  EXPECT_EQ(path(second), first);
}

TEST_F(TweenTest, JumpRisesByItsPowerAndLandsOnTheEnd) {
  object->setPosition({0, 1, 0});
  eng::DOJump(*object, {4, 1, 0}, 2, 1, 1);
  float highest = 1;
  for (int i = 0; i < 70; ++i) {
    engine.step(kFrame);
    highest = std::max(highest, object->position().y);
  }
  // The peak is the starting height plus the power, 1 + 2 = 3. The tolerance is there because no
  // frame has to fall exactly on the top.
  EXPECT_NEAR(highest, 3, 0.02);
  EXPECT_EQ(object->position(), (Vec3{4, 1, 0}));
  EXPECT_FALSE(tweens().IsTweening(object));
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
  bool completed = false;
  object->setPosition({0, 0, 0});
  // With SetSpeedBased the 5 is a speed and not a duration. The distance from the origin to (6, 8)
  // is 10, so the move takes 2 s, and after 1.9 s it has covered 0.95 of the way.
  eng::DOMove(*object, {6, 8, 0}, 5).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  run(1.9f);
  EXPECT_FALSE(completed);
  EXPECT_NEAR(object->position().x, 6 * 0.95f, 1e-3);
  // The extra frame absorbs rounding in the summed frame times.
  run(0.1f + kFrame);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped) {
  engine.time().timeScale = 0;
  float game = 0, real = 0, instant = 0;
  bool gameDone = false, realDone = false;
  tweenNumber(game, 1, 0.5f).OnComplete([&] { gameDone = true; });
  tweenNumber(real, 1, 0.5f).SetUpdate(true).OnComplete([&] { realDone = true; });
  tweenNumber(instant, 1, 0);  // a value set "at once" still lands while paused
  run(1);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(instant, 1);
  EXPECT_FALSE(gameDone);
  EXPECT_EQ(game, 0);
  engine.time().timeScale = 1;
  run(0.55f);
  EXPECT_TRUE(gameDone);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  bool otherCompleted = false, chainedCompleted = false, firstCompleted = false;
  float yInCallbackFrame = -1;
  // Lasts 2 s, so it is still running when the x move completes at 0.5 s and there is something
  // for the callback to kill.
  eng::DOMoveY(*object, 4, 2).OnComplete([&] { otherCompleted = true; });
  eng::DOMoveX(*object, 1, 0.5f).OnComplete([&] {
    eng::DOKill(*object);  // the running y move and this tween's own key
    // Even with no duration it does not write y inside the callback: y keeps its value for the
    // rest of this frame and becomes 9 on the next step.
    eng::DOMoveY(*object, 9, 0).OnComplete([&] { chainedCompleted = true; });
    yInCallbackFrame = object->position().y;
    firstCompleted = true;
  });
  while (!firstCompleted) engine.step(kFrame);
  EXPECT_FALSE(otherCompleted);
  EXPECT_FALSE(chainedCompleted);  // created inside a callback: starts on the next update
  EXPECT_EQ(object->position().y, yInCallbackFrame);
  engine.step(kFrame);
  EXPECT_TRUE(chainedCompleted);
  EXPECT_EQ(object->position().y, 9);
  EXPECT_FALSE(otherCompleted);
}

TEST_F(TweenTest, ClearInsideACallbackIsSafe) {
  float value = 0;
  // Empties the manager while it is still inside the update that called this callback, so the
  // update must cope with its tweens vanishing under it.
  tweenNumber(value, 1, 0.1f).OnComplete([&] { tweens().clear(); });
  float other = 0;
  tweenNumber(other, 1, 1);
  run(0.5f);
  // The second tween would have half a second left, so a count of 0 shows that the clear removed
  // it.
  EXPECT_EQ(tweens().activeCount(), 0);
  EXPECT_LT(other, 1);
}

}  // namespace
