#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"

namespace {

using eng::Camera;
using eng::GameObject;
using eng::Physics2D;
using eng::TouchArea;
using eng::Vec2;
using eng::Vec3;

class PickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
  }
  GameObject& object(std::string name, Vec3 position = {}, GameObject* parent = nullptr) {
    auto created = GameObject::Create(std::move(name), parent);
    // Local, so with a parent given the position is relative to it.
    created->setLocalPosition(position);
    return *created;
  }
  // The area is centred on the object: the default covers half a unit to each side.
  TouchArea& box(GameObject& o, Vec2 size = {1, 1}) {
    auto& area = o.AddComponent<TouchArea>();
    area.size = size;
    return area;
  }
  static std::vector<std::string> names(const std::vector<TouchArea*>& areas) {
    std::vector<std::string> out;
    for (auto* a : areas) out.push_back(a->gameObject().name);
    return out;
  }
  eng::Engine engine;
};

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-2f);
  EXPECT_NEAR(a.y, b.y, 1e-2f);
}

TEST_F(PickingTest, ScreenAndWorldConvertBothWaysThroughAMovedZoomedTurnedCamera) {
  engine.screenSize = {1080, 1920};
  auto& cam = object("cam", {3, -2, -10});
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = 2.5f;  // 1920 px show 5 world units: 384 px per unit

  Vec3 centre = camera.ScreenToWorldPoint({540, 960});
  EXPECT_EQ(centre, (Vec3{3, -2, -10}));  // the view centre, at the camera's depth
  // The camera is at y -2 and sees 2.5 units up from there: 0.5.
  expectNear(camera.ScreenToWorldPoint({540, 0}).xy(), {3, 0.5f});      // top edge: y up by the size
  expectNear(camera.ScreenToWorldPoint({1080, 960}).xy(), {4.40625f, -2});  // 540 px / 384

  cam.setLocalEulerAngles({0, 0, 90});  // the view turns with the camera
  // After a quarter turn the camera's up is world -x, so the top edge lies 2.5 to the left of the
  // centre: x 3 - 2.5 = 0.5, with y still -2.
  expectNear(camera.ScreenToWorldPoint({540, 0}).xy(), {0.5f, -2});

  // Goes there and back with the camera still turned, for two opposite corners and a point off
  // both axes.
  for (Vec2 screen : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123, 1500}}) {
    expectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen);
  }
}

TEST_F(PickingTest, MainCameraIsTheFirstActiveCameraMarkedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  // A new camera counts as main until told otherwise, so the flag is cleared here. `hidden` keeps
  // the flag but is inactive, which leaves `live` although it comes last.
  auto& side = object("side").AddComponent<Camera>();
  side.isMain = false;
  auto& hidden = object("hidden");
  hidden.AddComponent<Camera>();
  hidden.SetActive(false);
  auto& live = object("live").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &live);
}

TEST_F(PickingTest, ShapesFollowTheNodesScaleAndRotation) {
  auto& boxObj = object("box", {10, 0, 0});
  auto& boxArea = box(boxObj, {4, 1});
  // Covers x 9.5..10.5 and y -2..2, so (10, 1.9) is inside and (11.9, 0), inside before the turn,
  // is not.
  boxObj.setLocalEulerAngles({0, 0, 90});  // now 1 wide, 4 tall

  auto& circleObj = object("circle", {0, 10, 0});
  auto& circle = circleObj.AddComponent<TouchArea>();
  circle.shape = TouchArea::Shape::Circle;
  circle.radius = 0.5f;
  circle.offset = {1, 0};
  circleObj.setLocalScale({2, 1, 1});  // radius takes the larger axis scale; offset lands at x 2

  auto& parent = object("parent", {-10, 0, 0});
  parent.setLocalScale({2, 2, 1});
  auto& polyObj = object("poly", {}, &parent);
  auto& poly = polyObj.AddComponent<TouchArea>();
  poly.shape = TouchArea::Shape::Polygon;
  // In the world the corners end up at (-10, 0), (-10, 4) and (-12, 0).
  poly.points = {{0, 0}, {2, 0}, {0, 1}};  // right triangle, doubled by the parent, then turned
  polyObj.setLocalEulerAngles({0, 0, 90});

  struct Case {
    const TouchArea* area;
    Vec2 world;
    bool inside;
  };
  // The circle's centre is (2, 10) and its radius 1: the two points 0.9 away are inside, the one
  // 1.1 away is not.
  const Case cases[] = {
      {&boxArea, {10, 1.9f}, true},
      {&boxArea, {11.9f, 0}, false},
      {&circle, {2, 10.9f}, true},
      {&circle, {3.1f, 10}, false},
      {&circle, {1.1f, 10}, true},
      {&poly, {-10.3f, 3}, true},   // the long leg now points up, the short one left
      {&poly, {-11.9f, 0.1f}, true},
      {&poly, {-9.5f, 1}, false},
      {&poly, {-11.5f, 3}, false},  // beyond the hypotenuse
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.area->contains(c.world), c.inside) << c.area->gameObject().name << " " << c.world.x << "," << c.world.y;

  // A zero scale cannot be undone to bring a point into the shape's own space, so even the centre
  // counts as outside.
  boxObj.setLocalScale({0, 0, 1});  // shrunk away: covers nothing
  EXPECT_FALSE(boxArea.contains({10, 0}));
}

TEST_F(PickingTest, OverlapListsLiveAreasInTreeOrderFilteredByLayer) {
  auto& a = object("a");
  box(a);
  auto& b = object("b");
  box(b);
  b.layer = 3;
  auto& child = object("a.child", {}, &a);
  box(child);
  child.layer = 5;
  auto& off = object("off");
  box(off).setEnabled(false);
  auto& hidden = object("hidden");
  box(hidden);
  hidden.SetActive(false);
  auto& far = object("far", {5, 0, 0});
  box(far);

  using V = std::vector<std::string>;
  // The child comes before b although it was created later, as the tree is walked depth first. The
  // disabled, the hidden and the distant area drop out.
  EXPECT_EQ(names(Physics2D::OverlapPointAll({0.2f, 0.2f})), (V{"a", "a.child", "b"}));
  // Bit n of the mask admits layer n. Objects start on layer 0, so 1 << 0 below finds just a, and
  // an empty mask finds nothing.
  EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0}, (1 << 3) | (1 << 5))), (V{"a.child", "b"}));
  EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0}, 1 << 0)), (V{"a"}));
  EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0}, 0)), V{});
}

// Pieces whose touch areas overlap: the one standing nearest the point is the one meant,
// among those of the tag only.
TEST_F(PickingTest, TheNearestTaggedAreaUnderAPointIsPicked) {
  auto& left = object("left", {0, 0, 0});
  box(left, {1.2f, 1.2f});
  left.tag = "food";
  auto& right = object("right", {0.5f, 0, 0});
  box(right, {1.2f, 1.2f});
  right.tag = "food";
  auto& nearer = object("nearer but other", {0.4f, 0, 0});
  box(nearer, {1.2f, 1.2f});

  auto pick = [](Vec2 at) {
    auto* area = Physics2D::OverlapPointNearest(at, "food");
    return area ? area->gameObject().name : std::string("none");
  };
  EXPECT_EQ(pick({0.1f, 0.3f}), "left");
  EXPECT_EQ(pick({0.35f, -0.3f}), "right");
  EXPECT_EQ(pick({0.25f, 0}), "left") << "equals: the first";
  EXPECT_EQ(pick({1.05f, 0}), "right");
  EXPECT_EQ(pick({3, 0}), "none");
}

TEST_F(PickingTest, RaysAndLinesFindAreasByWhereTheyEnter) {
  // Created farthest first, so tree order is the reverse of the order along the ray and the two
  // cannot be confused.
  auto& farBox = object("farBox", {6, 0, 0});
  box(farBox);
  auto& nearCircle = object("nearCircle", {3, 0, 0});
  auto& circle = nearCircle.AddComponent<TouchArea>();
  circle.shape = TouchArea::Shape::Circle;
  auto& origin = object("origin");
  auto& originArea = box(origin);
  origin.layer = 2;

  using V = std::vector<std::string>;
  // Zero direction or zero length: the areas at the point itself.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 5), &originArea);
  EXPECT_EQ(names(Physics2D::LinecastAll({3, 0}, {3, 0})), (V{"nearCircle"}));
  // Along a ray the nearer entry wins over tree order; the origin area is masked out here.
  const int notOrigin = ~(1 << 2);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, notOrigin), &circle);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f, notOrigin), nullptr);  // circle starts at 2.5
  // The other areas lie to the right, behind this ray, and do not count.
  EXPECT_EQ(Physics2D::Raycast({0, 0.2f}, {-1, 0}, 10, notOrigin), nullptr);
  EXPECT_EQ(names(Physics2D::LinecastAll({0, 0}, {10, 0})), (V{"origin", "nearCircle", "farBox"}));
  // 6 - 0.707 is 5.293, so a line to 5.25 stops short and one to 5.35 gets in. Unturned, the box
  // would start at 5.5 and both would miss.
  farBox.setLocalEulerAngles({0, 0, 45});  // diagonal half-width 0.707: entered at x 5.29
  EXPECT_EQ(names(Physics2D::LinecastAll({0, 0}, {5.25f, 0}, notOrigin)), (V{"nearCircle"}));
  EXPECT_EQ(names(Physics2D::LinecastAll({0, 0}, {5.35f, 0}, notOrigin)), (V{"nearCircle", "farBox"}));
}

TEST_F(PickingTest, DrawListSortsByOrderThenTreeAndSkipsHidden) {
  auto add = [&](const char* name, int order) -> eng::SpriteRenderer& {
    auto& s = object(name).AddComponent<eng::SpriteRenderer>();
    s.sortingOrder = order;
    return s;
  };
  add("top", 5);
  add("first", 1);
  add("second", 1);
  add("back", -2);
  // This and the next two have order 0, so they would show up between "back" and "first" if they
  // were not filtered out.
  add("invisible", 0).visible = false;
  add("disabled", 0).setEnabled(false);
  add("hidden", 0).gameObject().SetActive(false);
  std::vector<std::string> drawn;
  for (auto* s : eng::SpriteRenderer::drawList(engine)) drawn.push_back(s->gameObject().name);
  EXPECT_EQ(drawn, (std::vector<std::string>{"back", "first", "second", "top"}));
}

// The press rule with UI hits handed in; the live UI hit test joins it in dispatchPointer.
class Receiver : public eng::Component {
 public:
  // Marks an object as taking presses; pickPointerTarget looks for this when it climbs from a UI
  // hit.
  bool receivesPointer() const override { return true; }
};

TEST_F(PickingTest, PressTargetPrefersUiThenTheTopmostWorldObject) {
  engine.screenSize = {100, 100};
  object("cam", {0, 0, -10}).AddComponent<Camera>();
  // The sprites share one spot under the screen centre, so sorting order and tree order alone
  // decide between them.
  auto sprite = [&](const char* name, int order) -> GameObject& {
    auto& o = object(name);
    box(o);
    o.AddComponent<eng::SpriteRenderer>().sortingOrder = order;
    return o;
  };
  sprite("low", 1);
  auto& highEarlier = sprite("highEarlier", 3);
  auto& highLater = sprite("highLater", 3);
  const Vec2 centre{50, 50};

  EXPECT_EQ(eng::pickPointerTarget(centre, {}).object.get(), &highLater);  // tie: drawn later, on top
  // Now below "low" too, which leaves highEarlier with the highest order.
  highLater.GetComponent<eng::SpriteRenderer>()->sortingOrder = 0;
  EXPECT_EQ(eng::pickPointerTarget(centre, {}).object.get(), &highEarlier);
  auto& plain = object("plain");  // no sprite: order 0, above nothing with a higher order
  box(plain);
  EXPECT_EQ(eng::pickPointerTarget(centre, {}).object.get(), &highEarlier);
  EXPECT_EQ(eng::pickPointerTarget({0, 0}, {}).object.get(), nullptr);

  auto& panel = object("panel");
  panel.AddComponent<Receiver>();
  auto& icon = object("icon", {}, &panel);
  auto& label = object("label");
  // Hits are listed topmost first. The icon receives nothing itself, so the search climbs to its
  // parent.
  auto target = eng::pickPointerTarget(centre, {&icon, &label});
  EXPECT_TRUE(target.ui);
  EXPECT_EQ(target.object.get(), &panel);  // nearest receiving ancestor of the top hit
  // The label is on top and has no receiver on or above it. The search does not go on to the icon,
  // and `ui` still tells the caller that the press landed on UI.
  target = eng::pickPointerTarget(centre, {&label, &icon});
  EXPECT_TRUE(target.ui);
  EXPECT_EQ(target.object.get(), nullptr);  // swallowed: the world beneath is not reached
}

}  // namespace
