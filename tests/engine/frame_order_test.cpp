// The order in which a frame starts and updates components, and what a change made in the
// middle of a frame does to that frame and the next. Scenes and scripts rely on both.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using eng::Engine;
using eng::GameObject;

// Points to the calls of the running test: SetUp sets it and TearDown clears it. Probe writes
// through it unchecked, so no Probe may start or update outside that span.
std::vector<std::string>* g_calls = nullptr;

// Records its Start and Update, and runs an action in the first Update (or Start) it gets.
class Probe : public eng::Component {
 public:
  explicit Probe(std::string label) : label_(std::move(label)) {}
  std::function<void()> onFirstStart, onFirstUpdate;
  void Start() override {
    g_calls->push_back(label_ + ".Start");
    // exchange empties the member before the action runs, so the action happens once, even if it
    // leads back here. An unset action is an empty function and is skipped.
    if (auto action = std::exchange(onFirstStart, nullptr)) action();
  }
  void Update() override {
    g_calls->push_back(label_ + ".Update");
    if (auto action = std::exchange(onFirstUpdate, nullptr)) action();
  }

 private:
  std::string label_;
};

// A component with neither Start nor Update: it must not disturb the others' order.
class Inert : public eng::Component {};

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = &calls;
    // The scene builds nothing, so the calls recorded come from the objects a test makes itself.
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
  }
  void TearDown() override { g_calls = nullptr; }
  // Runs one step and returns a copy of its calls alone; those of earlier frames are cleared
  // first.
  std::vector<std::string> frame() {
    calls.clear();
    engine.step(1 / 60.f);
    return calls;
  }
  std::vector<std::string> calls;
  Engine engine;
};

using Calls = std::vector<std::string>;

// Components of an object come first, in the order they were added, then its children by sibling
// index. early moves ahead of late through setSiblingIndex(0), moved ends up below late through
// setParent, and the survivor comes last although it was made first.
TEST_F(FrameOrderTest, StartsThenUpdatesInTreeOrderSceneBeforeSurvivors) {
  // Made out of order on purpose: the tree decides, not the order of creation.
  auto survivor = GameObject::Create("survivor");
  survivor->AddComponent<Probe>("s");
  survivor->DontDestroyOnLoad();
  auto root = GameObject::Create("root");
  auto late = GameObject::Create("late", root.get());
  late->AddComponent<Probe>("late");
  auto early = GameObject::Create("early", root.get());
  early->AddComponent<Probe>("early1");
  early->AddComponent<Inert>();
  early->AddComponent<Probe>("early2");
  GameObject::Create("deep", early.get())->AddComponent<Probe>("deep");
  early->setSiblingIndex(0);
  root->AddComponent<Probe>("root");
  auto other = GameObject::Create("other");
  other->AddComponent<Probe>("other");
  auto moved = GameObject::Create("moved");
  moved->AddComponent<Probe>("moved");
  moved->setParent(late.get());

  const Calls order{"root", "early1", "early2", "deep", "late", "moved", "other", "s"};
  Calls expected;
  // All Starts come before the first Update, not in pairs per component: 8 Starts and then 8
  // Updates in the first frame, and just the 8 Updates in the second.
  for (auto& label : order) expected.push_back(label + ".Start");
  for (auto& label : order) expected.push_back(label + ".Update");
  EXPECT_EQ(frame(), expected);
  Calls updates;
  for (auto& label : order) updates.push_back(label + ".Update");
  EXPECT_EQ(frame(), updates);
}

// What a change made by the first component's Update does to the others, this frame and next.
struct MidFrameCase {
  const char* what;
  // Runs inside the Update of the first object. later and hidden stand behind it in the tree, so
  // their turn in that frame has not come yet.
  std::function<void(GameObject& later, GameObject& hidden)> change;
  Calls thisFrame, nextFrame;
};

// Takes its engine and frame() from FrameOrderTest, so each case gets a fresh engine.
class MidFrameChange : public FrameOrderTest, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameChange, IsSeenWhereItWasSeenBefore) {
  const MidFrameCase& c = GetParam();
  auto first = GameObject::Create("first");
  auto& driver = first->AddComponent<Probe>("first");
  auto later = GameObject::Create("later");
  later->AddComponent<Probe>("later");
  auto hidden = GameObject::Create("hidden");
  hidden->AddComponent<Probe>("hidden");
  // Hidden before any frame has run, so this Probe has not started; that is why showing it later
  // yields a Start.
  hidden->SetActive(false);
  frame();  // everything shown has started
  // The references stay valid because the action runs in the next frame() call, within this test.
  // Probe runs it once, so the second frame shows the after-effects without a repeated change.
  driver.onFirstUpdate = [&] { c.change(*later, *hidden); };
  EXPECT_EQ(frame(), c.thisFrame) << c.what;
  EXPECT_EQ(frame(), c.nextFrame) << c.what;
}

// The cases follow three rules. Hiding and disabling count at once for whatever has not had its
// turn; destroying waits for the end of the frame; and whatever still needs its Start waits for
// the next frame, where that Start comes ahead of all Updates. So added.Start precedes
// first.Update there, while added.Update keeps its place behind later.Update.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidFrameChange,
    ::testing::Values(
        MidFrameCase{"a component added to a shown object starts next frame",
                     [](GameObject& later, GameObject&) { later.AddComponent<Probe>("added"); },
                     {"first.Update", "later.Update"},
                     {"added.Start", "first.Update", "later.Update", "added.Update"}},
        MidFrameCase{"an object hidden before its turn is skipped",
                     [](GameObject& later, GameObject&) { later.SetActive(false); },
                     {"first.Update"},
                     {"first.Update"}},
        MidFrameCase{"an object hidden and shown again before its turn still ticks",
                     [](GameObject& later, GameObject&) {
                       // Only the state when its turn comes matters, and no second Start is
                       // expected from the round trip.
                       later.SetActive(false);
                       later.SetActive(true);
                     },
                     {"first.Update", "later.Update"},
                     {"first.Update", "later.Update"}},
        MidFrameCase{"a destroyed object ticks until the end of the frame",
                     [](GameObject& later, GameObject&) { eng::Destroy(&later); },
                     {"first.Update", "later.Update"},
                     {"first.Update"}},
        MidFrameCase{"a destroyed component ticks until the end of the frame",
                     [](GameObject& later, GameObject&) { eng::Destroy(later.GetComponent<Probe>()); },
                     {"first.Update", "later.Update"},
                     {"first.Update"}},
        MidFrameCase{"a disabled component is skipped",
                     [](GameObject& later, GameObject&) { later.GetComponent<Probe>()->setEnabled(false); },
                     {"first.Update"},
                     {"first.Update"}},
        MidFrameCase{"an object shown in the frame starts next frame",
                     [](GameObject&, GameObject& hidden) { hidden.SetActive(true); },
                     {"first.Update", "later.Update"},
                     {"hidden.Start", "first.Update", "later.Update", "hidden.Update"}},
        MidFrameCase{"an object made in the frame starts next frame, in tree order",
                     [](GameObject& later, GameObject&) {
                       // As a child of later it updates directly after it, which puts it last
                       // here.
                       GameObject::Create("child", &later)->AddComponent<Probe>("child");
                     },
                     {"first.Update", "later.Update"},
                     {"child.Start", "first.Update", "later.Update", "child.Update"}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// a moves behind b during its own Update. The running frame keeps its order, so b is neither
// skipped nor a called twice; the new order shows one frame later.
TEST_F(FrameOrderTest, ReorderingTakesEffectInTheNextFrame) {
  auto parent = GameObject::Create("parent");
  auto a = GameObject::Create("a", parent.get());
  auto& first = a->AddComponent<Probe>("a");
  GameObject::Create("b", parent.get())->AddComponent<Probe>("b");
  frame();
  first.onFirstUpdate = [&] { a->setSiblingIndex(1); };
  EXPECT_EQ(frame(), (Calls{"a.Update", "b.Update"}));
  EXPECT_EQ(frame(), (Calls{"b.Update", "a.Update"}));
}

// Unlike a component added in mid-frame, this one has already started, so it needs no Start and
// can tick as soon as its turn comes. The frame in between shows that it really was off.
TEST_F(FrameOrderTest, ReenabledComponentTicksInTheSameFrame) {
  auto first = GameObject::Create("first");
  auto& driver = first->AddComponent<Probe>("first");
  auto later = GameObject::Create("later");
  auto& probe = later->AddComponent<Probe>("later");
  frame();
  probe.setEnabled(false);
  EXPECT_EQ(frame(), (Calls{"first.Update"}));
  driver.onFirstUpdate = [&] { probe.setEnabled(true); };
  EXPECT_EQ(frame(), (Calls{"first.Update", "later.Update"}));
}

// hidden stands before the starter in the tree and added sits on the starter's own object, yet
// neither starts nor updates in this frame. last, whose Start was already due, is not held up. In
// the next frame both Starts come first, and the Updates then follow the tree.
TEST_F(FrameOrderTest, WhatAStartShowsOrAddsStartsInTheNextFrame) {
  auto hidden = GameObject::Create("hidden");
  hidden->AddComponent<Probe>("hidden");
  hidden->SetActive(false);
  auto shown = GameObject::Create("shown");
  auto& starter = shown->AddComponent<Probe>("starter");
  starter.onFirstStart = [&] {
    hidden->SetActive(true);
    shown->AddComponent<Probe>("added");
  };
  GameObject::Create("last")->AddComponent<Probe>("last");
  EXPECT_EQ(frame(), (Calls{"starter.Start", "last.Start", "starter.Update", "last.Update"}));
  EXPECT_EQ(frame(), (Calls{"hidden.Start", "added.Start", "hidden.Update", "starter.Update", "added.Update", "last.Update"}));
}

TEST_F(FrameOrderTest, FindByNameTakesTheFirstShownInTreeOrder) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  // Two levels below a, while the other twin is one level below b: depth doesn't count, only which
  // comes first when walking down the tree.
  auto deepInA = GameObject::Create("twin", GameObject::Create("inner", a.get()).get());
  auto inB = GameObject::Create("twin", b.get());
  EXPECT_EQ(engine.Find("twin"), deepInA.get());
  b->setSiblingIndex(0);  // roots keep their place
  a->SetActive(false);
  // Hiding a hides everything below it, so the twin there is passed over without having been
  // switched off itself.
  EXPECT_EQ(engine.Find("twin"), inB.get());
  // This also checks the setSiblingIndex call above: had b really moved ahead of a, its twin would
  // be the answer here.
  EXPECT_EQ(engine.FindIncludingHidden("twin"), deepInA.get());
  a->SetActive(true);
  inB->setParent(nullptr);
  // Both twins now share the parent inner, and the newcomer is placed last, so the sibling index
  // alone decides between them from here on.
  inB->setParent(deepInA->parent());
  EXPECT_EQ(engine.Find("twin"), deepInA.get());  // a sibling after it
  inB->setSiblingIndex(0);
  EXPECT_EQ(engine.Find("twin"), inB.get());
  eng::Destroy(inB.get());
  // Destroying takes effect at the end of a frame, so a step has to pass before the search falls
  // back to the other twin.
  engine.step(1 / 60.f);
  EXPECT_EQ(engine.Find("twin"), deepInA.get());
  EXPECT_EQ(engine.Find("nobody"), nullptr);
}

}  // namespace
