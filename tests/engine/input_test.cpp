/*
 * Feeds pointer and key calls to an engine's input, advances the engine one step, and checks what
 * the queries and the components' pointer callbacks made of them. Calls made between two steps are
 * reported together by the following step, so the tests send input first, step, and then assert.
 * The fixture's camera makes pixels easy to turn into world units. Recorders on the pickable
 * objects append to one shared log, so the order of events across objects can be compared as a
 * whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"

namespace {

using eng::GameObject;
using eng::Key;
using eng::PointerEvent;
using eng::Vec2;

constexpr float kFrame = 1 / 60.f;

// Writes each callback as text such as "a drag 10,-2" to a log it holds by reference. The
// fixture's log is destroyed before its engine, so a Recorder may write from callbacks but not
// from a destructor.
class Recorder : public eng::Component {
 public:
  Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnPointerDown(const PointerEvent& e) override { note("down", e); }
  void OnPointerDrag(const PointerEvent& e) override { note("drag", e); }
  void OnPointerUp(const PointerEvent& e) override { note("up", e); }

 private:
  void note(const char* what, const PointerEvent& e) {
    // The casts drop fractions, so the expected texts are exact only for whole-pixel movements.
    log_.push_back(label_ + " " + what + " " + std::to_string(static_cast<int>(e.screenDelta.x)) + "," +
                   std::to_string(static_cast<int>(e.screenDelta.y)));
  }
  std::vector<std::string>& log_;
  std::string label_;
};

// A 100 x 100 px screen over a camera of size 5: 10 px per world unit, (50, 50) is the origin.
class InputTest : public ::testing::Test {
 protected:
  // The scene must be registered before index 0 can load, and loaded before the camera object can
  // be found.
  void SetUp() override {
    engine.screenSize = {100, 100};
    engine.registerScene("A", [] { GameObject::Create("cam")->setLocalPosition({0, 0, -10}); });
    engine.LoadSceneNow(0);
    engine.Find("cam")->AddComponent<eng::Camera>();
  }
  // The area is 2 units wide, so 20 px: x 0 covers pixels 40 to 60 across, and x 5 is centred on
  // pixel 100.
  GameObject& pickable(const std::string& name, int order, float x = 0) {
    auto& o = *GameObject::Create(name);
    o.setLocalPosition({x, 0, 0});
    o.AddComponent<eng::TouchArea>().size = {2, 2};
    o.AddComponent<eng::SpriteRenderer>().sortingOrder = order;
    o.AddComponent<Recorder>(log, name);
    return o;
  }
  eng::Input& input() { return engine.input(); }
  // Empties the log as it hands it over, so each comparison sees just the lines since the last
  // one.
  std::vector<std::string> takeLog() { return std::exchange(log, {}); }

  eng::Engine engine;
  std::vector<std::string> log;
};

TEST_F(InputTest, PointerFlagsDescribeEachFrame) {
  struct Frame {
    std::vector<std::pair<char, Vec2>> events;  // d = down, m = move, u = up
    bool pressed, held, released;
    Vec2 position;
  };
  // The rows run in order on one input and are not independent: held state and position carry
  // over, as in the rows without events, which keep the last position.
  const Frame frames[] = {
      {{{'d', {10, 20}}}, true, true, false, {10, 20}},
      {{{'m', {30, 40}}}, false, true, false, {30, 40}},
      {{}, false, true, false, {30, 40}},
      {{{'u', {35, 45}}}, false, false, true, {35, 45}},
      {{}, false, false, false, {35, 45}},
      {{{'d', {1, 1}}, {'u', {2, 2}}}, true, false, true, {2, 2}},  // a quick tap: both seen
      {{{'u', {3, 3}}}, false, false, false, {3, 3}},                // stray release
      {{{'d', {4, 4}}, {'d', {5, 5}}}, true, true, false, {5, 5}},   // stray second press
  };
  int n = 0;
  for (const auto& f : frames) {
    for (auto [kind, at] : f.events) {
      if (kind == 'd') input().pointerDown(at);
      if (kind == 'm') input().pointerMove(at);
      if (kind == 'u') input().pointerUp(at);
    }
    // Events of a row go in before the step, which turns them into that frame's flags.
    engine.step(kFrame);
    SCOPED_TRACE("frame " + std::to_string(n++));
    EXPECT_EQ(input().GetMouseButtonDown(0), f.pressed);
    EXPECT_EQ(input().GetMouseButton(0), f.held);
    EXPECT_EQ(input().GetMouseButtonUp(0), f.released);
    EXPECT_EQ(input().mousePosition(), f.position);
    EXPECT_FALSE(input().GetMouseButton(1));
  }
}

TEST_F(InputTest, KeyPressesCountOncePerHold) {
  input().keyDown(Key::Escape);
  engine.step(kFrame);
  EXPECT_TRUE(input().GetKeyDown(Key::Escape));
  EXPECT_TRUE(input().GetKey(Key::Escape));
  EXPECT_FALSE(input().GetKey(Key::Space));

  input().keyDown(Key::Escape);  // auto-repeat while held
  engine.step(kFrame);
  EXPECT_FALSE(input().GetKeyDown(Key::Escape));
  EXPECT_TRUE(input().GetKey(Key::Escape));

  // Three key events fall within one step: the short press of Space must show both its edges,
  // though it is no longer held.
  input().keyUp(Key::Escape);
  input().keyDown(Key::Space);
  input().keyUp(Key::Space);
  engine.step(kFrame);
  EXPECT_TRUE(input().GetKeyUp(Key::Escape));
  EXPECT_FALSE(input().GetKey(Key::Escape));
  EXPECT_TRUE(input().GetKeyDown(Key::Space));
  EXPECT_TRUE(input().GetKeyUp(Key::Space));

  // A step without events ends the down and up flags.
  engine.step(kFrame);
  EXPECT_FALSE(input().GetKeyDown(Key::Space));
  EXPECT_FALSE(input().GetKeyUp(Key::Escape));
}

TEST_F(InputTest, DeveloperKeysReachNobodyUnlessTurnedOn) {
  input().developerKeys = false;
  for (Key key : {Key::Q, Key::C, Key::X, Key::L, Key::Y, Key::B}) input().keyDown(key);
  input().keyDown(Key::Escape);
  engine.step(kFrame);
  for (Key key : {Key::Q, Key::C, Key::X, Key::L, Key::Y, Key::B}) EXPECT_FALSE(input().GetKeyDown(key));
  EXPECT_TRUE(input().GetKeyDown(Key::Escape)) << "the back key is every player's";

  input().developerKeys = true;
  // Q never got a keyUp after its ignored press. That it counts as new here shows the ignored
  // press did not leave it held, or this would be an auto-repeat.
  input().keyDown(Key::Q);
  engine.step(kFrame);
  EXPECT_TRUE(input().GetKeyDown(Key::Q));
}

TEST_F(InputTest, TapReachesEveryEnabledComponentOfTheTopmostObjectOnly) {
  pickable("top", 4);
  pickable("under", 1);  // later in tree order, lower sorting order
  auto& top = *engine.Find("top");
  // Components hear an event in the order they were added, so "top" is logged before "top2".
  top.AddComponent<Recorder>(log, "top2");
  top.AddComponent<Recorder>(log, "off").setEnabled(false);

  input().pointerDown({50, 50});
  engine.step(kFrame);
  // The release carries the movement since the last position: 52 - 50 gives "2,0".
  input().pointerUp({52, 50});
  engine.step(kFrame);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"top down 0,0", "top2 down 0,0", "top up 2,0", "top2 up 2,0"}));

  input().pointerDown({51, 50});  // press and release within one frame still taps
  input().pointerUp({51, 50});
  engine.step(kFrame);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"top down 0,0", "top2 down 0,0", "top up 0,0", "top2 up 0,0"}));

  input().pointerDown({90, 90});  // empty world: nobody, and the release goes nowhere
  engine.step(kFrame);
  // This release is over "top", but the press found no target, and a release goes to the target of
  // its press.
  input().pointerUp({50, 50});
  engine.step(kFrame);
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(InputTest, HeldPointerDragsItsTargetEveryFrameUntilReleasedAnywhere) {
  auto& a = pickable("a", 0);
  pickable("b", 0, 5);

  input().pointerDown({50, 50});
  engine.step(kFrame);
  input().pointerMove({55, 50});
  // Both moves merge into one drag with their sum: from (50, 50) to (60, 48) is "10,-2". The frame
  // of the press itself brings no drag.
  input().pointerMove({60, 48});
  engine.step(kFrame);
  engine.step(kFrame);           // held still: a drag with no movement
  input().pointerMove({100, 50});  // over b now; the press stays a's
  engine.step(kFrame);
  // The release reports its own movement, 10 px down from (100, 50), with no separate drag before
  // it. The second step after it must add nothing.
  input().pointerUp({100, 60});
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a down 0,0", "a drag 10,-2", "a drag 0,0", "a drag 40,2",
                                                 "a up 0,10"}));

  // A target destroyed while held is forgotten; the next press works as usual.
  input().pointerDown({50, 50});
  engine.step(kFrame);
  eng::Destroy(&a);  // deferred: a still gets this frame's drag, then it is gone
  engine.step(kFrame);
  // With the target gone, this move and the release after it are logged by nobody.
  input().pointerMove({52, 50});
  engine.step(kFrame);
  input().pointerUp({52, 50});
  engine.step(kFrame);
  input().pointerDown({100, 50});
  engine.step(kFrame);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a down 0,0", "a drag 0,0", "b down 0,0"}));
}

TEST_F(InputTest, PointerEventsCarryTheWorldPoint) {
  struct WorldProbe : eng::Component {
    eng::Vec3 seen;
    void OnPointerDown(const PointerEvent& e) override { seen = e.world; }
  };
  auto& o = pickable("o", 0);
  auto& probe = o.AddComponent<WorldProbe>();
  input().pointerDown({55, 40});
  engine.step(kFrame);
  // Pixels count from the top and world y points up: (55 - 50) / 10 is 0.5 and (50 - 40) / 10 is
  // 1. The z is the camera's, not the object's.
  EXPECT_EQ(probe.seen, (eng::Vec3{0.5f, 1, -10}));
}

}  // namespace
