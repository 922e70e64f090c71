/*
 * Checks when the engine calls the component hooks, when destroyed objects really go, what
 * outlives a scene change and how siblings are reordered. Recorder components append "label.Hook"
 * to a vector reached through g_calls, which the fixture points at its own storage for the length
 * of a test, so whole call sequences can be compared. Frames are stepped by hand, so what is
 * expected before the end of a frame can be told from what comes after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using eng::Engine;
using eng::GameObject;

// Recorder hooks write through this unchecked, so it must be set while a recorder lives. The
// engines are locals of the test bodies and are gone before TearDown clears it.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void Awake() override { g_calls->push_back(label_ + ".Awake"); }
  void OnEnable() override { g_calls->push_back(label_ + ".OnEnable"); }
  void Start() override { g_calls->push_back(label_ + ".Start"); }
  void Update() override { g_calls->push_back(label_ + ".Update"); }
  void OnDisable() override { g_calls->push_back(label_ + ".OnDisable"); }
  void OnDestroy() override { g_calls->push_back(label_ + ".OnDestroy"); }

 private:
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStart) {
  Engine engine;
  engine.registerScene("A", [] {
    auto a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    auto b = GameObject::Create("b", a.get());
    b->AddComponent<Recorder>("b");
  });
  engine.LoadSceneNow(0);
  engine.step(1 / 60.f);
  // The child wakes after its parent, both objects are awake and enabled before either starts, and
  // both start before the first Update.
  std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                    "a.Start", "b.Start", "a.Update", "b.Update"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, HiddenObjectsDoNotTickAndDestroyIsDeferred) {
  Engine engine;
  engine.registerScene("A", [] {});
  engine.LoadSceneNow(0);
  auto obj = GameObject::Create("x");
  auto& rec = obj->AddComponent<Recorder>("x");
  eng::Ref<Recorder> handle(&rec);
  eng::Ref<GameObject> objHandle(obj.get());
  // Hidden before its first frame, so Start is still owed. It runs in the first step after the
  // object is shown again, just ahead of Update.
  obj->SetActive(false);
  engine.step(1 / 60.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable"}));
  obj->SetActive(true);
  // Drops what showing the object recorded, leaving the calls of the next step.
  calls.clear();
  engine.step(1 / 60.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.Start", "x.Update"}));
  calls.clear();
  eng::Destroy(obj.get());
  // Gives up the test's own ownership; otherwise the object would stay alive and the handles below
  // could not turn empty.
  obj.reset();
  EXPECT_TRUE(handle);  // still there until the end of the frame
  engine.step(1 / 60.f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objHandle);
  // An object destroyed before a step still gets that frame's Update, then the two closing hooks.
  EXPECT_EQ(calls, (std::vector<std::string>{"x.Update", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsOnly) {
  Engine engine;
  eng::Ref<GameObject> kept, lost;
  engine.registerScene("A", [&] {
    // These handles do not keep their objects alive, so they show which ones the scene change
    // released.
    kept = GameObject::Create("kept").get();
    kept->DontDestroyOnLoad();
    lost = GameObject::Create("lost").get();
  });
  engine.registerScene("B", [] { GameObject::Create("b"); });
  std::vector<std::string> loaded;
  // Set before the first load so that "A" is reported as well.
  engine.onSceneLoaded = [&](int, const std::string& name) { loaded.push_back(name); };
  engine.LoadSceneNow(0);
  engine.LoadScene("B");
  EXPECT_TRUE(lost);  // loads wait for the end of the frame
  engine.step(1 / 60.f);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(lost);
  EXPECT_EQ(engine.activeSceneName(), "B");
  EXPECT_NE(engine.Find("b"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
}

}  // namespace

namespace {

TEST(SiblingOrder, MovesAChildAmongItsSiblings) {
  eng::Engine engine;
  engine.registerScene("A", [] {});
  engine.LoadSceneNow(0);
  auto parent = eng::GameObject::Create("parent");
  for (const char* name : {"a", "b", "c"}) eng::GameObject::Create(name, parent.get());
  auto names = [&] {
    std::string out;
    for (auto& child : parent->children()) out += child->name;
    return out;
  };
  parent->findChild("c")->setSiblingIndex(0);
  EXPECT_EQ(names(), "cab");
  // An index past the end means the last place, so c returns behind b.
  parent->findChild("c")->setSiblingIndex(99);
  EXPECT_EQ(names(), "abc");
  EXPECT_EQ(parent->findChild("b")->siblingIndex(), 1u);
}

}  // namespace
