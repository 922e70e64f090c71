/*
 * Drives coroutine sequences through a bare engine and checks what resumes them and what ends them
 * for good. The fixture loads a scene and makes one object with one component, and the tests start
 * sequences on it and advance time with fixed steps of 1/60 s. Sequences report back through
 * pointers to a test's locals, so those locals must outlive the last step in which the sequence
 * can still run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/finished.h"
#include "engine/log.h"
#include "engine/node_tweens.h"
#include "engine/tween.h"

namespace {

using eng::Engine;
using eng::GameObject;
constexpr float kFrame = 1 / 60.f;

class Host : public eng::Component {};

eng::Sequence waitGameThenMark(float seconds, bool* done) {
  co_await eng::WaitGame(seconds);
  *done = true;
}

eng::Sequence waitRealThenMark(float seconds, bool* done) {
  co_await eng::WaitReal(seconds);
  *done = true;
}

// Copies the frame number that the render hook last stored, so the caller can tell whether drawing
// came before the end-of-frame resume.
eng::Sequence countFrames(int* frames, bool* endOfFrameSeen, const long* renderedFrame, long* seenAtFrame) {
  co_await eng::NextFrame();
  ++*frames;
  co_await eng::EndOfFrame();
  *endOfFrameSeen = true;
  *seenAtFrame = *renderedFrame;
}

struct SequenceTest : ::testing::Test {
  SequenceTest() {
    engine.registerScene("A", [] {});
    engine.registerScene("B", [] {});
    engine.LoadSceneNow(0);
    host = GameObject::Create("host");
    component = &host->AddComponent<Host>();
  }
  // Returns the number of steps taken, counting from 1, or -1 if the flag is still unset after
  // maxFrames. The flag is tested after a step, so one that is already set gives 1.
  int stepUntil(const bool& flag, int maxFrames = 1000) {
    for (int i = 1; i <= maxFrames; ++i) {
      engine.step(kFrame);
      if (flag) return i;
    }
    return -1;
  }
  Engine engine;
  std::shared_ptr<GameObject> host;
  Host* component = nullptr;
};

TEST_F(SequenceTest, GameWaitsStopWhileScaleIsZeroButRealWaitsRun) {
  bool gameDone = false, realDone = false;
  engine.time().timeScale = 0;
  component->StartCoroutine(waitGameThenMark(1, &gameDone));
  component->StartCoroutine(waitRealThenMark(1, &realDone));
  // 60 steps of 1/60 s make the one real second, even though the scale is 0.
  EXPECT_EQ(stepUntil(realDone), 60);
  EXPECT_FALSE(gameDone);
  engine.time().timeScale = 2;
  // At scale 2 a step adds 2/60 s of game time, so one second takes 30 steps. A smaller count
  // would mean the wait had gained time during the 60 stopped frames.
  EXPECT_EQ(stepUntil(gameDone), 30);
}

TEST_F(SequenceTest, NextFrameAndEndOfFrame) {
  int frames = 0;
  bool endSeen = false;
  long rendered = 0, seenAt = -1;
  // If the sequence resumed before drawing, it would copy the initial 0 and not frame 1.
  engine.onRender = [&] { rendered = engine.time().frameCount; };
  component->StartCoroutine(countFrames(&frames, &endSeen, &rendered, &seenAt));
  EXPECT_EQ(frames, 0);
  engine.step(kFrame);
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(endSeen);  // the end of the same frame, after it was drawn
  EXPECT_EQ(seenAt, 1);
}

TEST_F(SequenceTest, SequencesEndWithHiddenOrDestroyedOwnerAndSceneChange) {
  bool hiddenDone = false, destroyedDone = false, sceneDone = false;
  auto other = GameObject::Create("other");
  auto& otherHost = other->AddComponent<Host>();
  auto third = GameObject::Create("third");
  auto& thirdHost = third->AddComponent<Host>();
  component->StartCoroutine(waitGameThenMark(0.1f, &hiddenDone));
  otherHost.StartCoroutine(waitGameThenMark(0.1f, &destroyedDone));
  thirdHost.StartCoroutine(waitGameThenMark(0.1f, &sceneDone));
  host->SetActive(false);
  host->SetActive(true);  // showing again does not bring the sequence back
  eng::Destroy(other.get());
  engine.LoadScene("B");
  // 30 frames are 0.5 s, well past the 0.1 s waits, so a sequence that had outlived its owner or
  // scene would have set its flag.
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  EXPECT_FALSE(hiddenDone);
  EXPECT_FALSE(destroyedDone);
  EXPECT_FALSE(sceneDone);
}

TEST_F(SequenceTest, DelayedCallsByNameCountGameTime) {
  std::vector<std::string> errors;
  // The sink captures the local errors by reference, so the previous one is kept here and put back
  // before the test returns.
  auto previous = eng::log::setSink([&](eng::log::Level level, std::string_view line) {
    if (level == eng::log::Level::Error) errors.emplace_back(line);
  });
  int calls = 0;
  component->RegisterOperation("OpenRevie", [&] { ++calls; });
  component->Invoke("OpenRevie", 0.5f);
  component->Invoke("NoSuchThing", 0.5f);
  // The unknown name is reported during the Invoke call itself, before any step.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(component->IsInvoking("OpenRevie"));
  engine.time().timeScale = 0;
  // A whole second of frames, twice the delay, adds no game time at scale 0. The next 30 frames at
  // scale 1 supply exactly the 0.5 s.
  for (int i = 0; i < 60; ++i) engine.step(kFrame);
  EXPECT_EQ(calls, 0);
  engine.time().timeScale = 1;
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  EXPECT_EQ(calls, 1);
  component->Invoke("OpenRevie", 0.2f);
  component->CancelInvoke("OpenRevie");
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  EXPECT_EQ(calls, 1);
  eng::log::setSink(previous);
}

// Moves right, then up, noting each step as it is reached.
eng::Sequence moveRightThenUp(GameObject* object, std::vector<std::string>* steps) {
  steps->push_back("start");
  co_await eng::Finished(eng::DOMoveX(*object, 1, 0.5f));
  steps->push_back("right");
  co_await eng::Finished(eng::DOMoveY(*object, 1, 0.5f));
  steps->push_back("up");
}

TEST_F(SequenceTest, AFlowGoesOnWhenItsTweenCompletesAndEndsWhenItIsKilledOrStopped) {
  std::vector<std::string> steps;
  component->StartCoroutine(moveRightThenUp(host.get(), &steps));
  long frames = 0;
  // The limit of 200 frames ends the loop if the flow stops early. Two legs of 0.5 s need about
  // 60.
  while (steps.size() < 3 && frames < 200) {
    engine.step(kFrame);
    ++frames;
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"start", "right", "up"}));
  EXPECT_NEAR(frames, 60, 2);  // each step starts in the frame the last one completed
  EXPECT_FLOAT_EQ(host->position().y, 1);

  // Killed half-way: the flow ends where it was, and nothing after the kill runs.
  host->setPosition({0, 0, 0});
  steps.clear();
  component->StartCoroutine(moveRightThenUp(host.get(), &steps));
  // 30 frames finish the first leg, and the other 10 leave y part of the way up.
  for (int i = 0; i < 40; ++i) engine.step(kFrame);  // on the second leg
  ASSERT_EQ(steps, (std::vector<std::string>{"start", "right"}));
  eng::DOKill(*host);
  for (int i = 0; i < 60; ++i) engine.step(kFrame);
  EXPECT_EQ(steps, (std::vector<std::string>{"start", "right"}));
  EXPECT_LT(host->position().y, 1);

  // Stopped half-way: the tween runs on, but its completion no longer reaches the flow, and a
  // new flow on the same owner is not woken by the old tween.
  host->setPosition({0, 0, 0});
  steps.clear();
  component->StartCoroutine(moveRightThenUp(host.get(), &steps));
  engine.step(kFrame);
  component->StopAllCoroutines();
  bool later = false;
  // This wait needs 5 s and gets 1 s, so its flag could be set here only if the old tween's
  // completion woke it.
  component->StartCoroutine(waitGameThenMark(5, &later));
  for (int i = 0; i < 60; ++i) engine.step(kFrame);
  EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
  EXPECT_FLOAT_EQ(host->position().x, 1);
  EXPECT_FALSE(later);
}

}  // namespace
