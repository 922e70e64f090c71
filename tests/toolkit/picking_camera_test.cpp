/*
 * Drives the camera and picking helpers with a simulated pointer and checks which object they
 * return or where the camera ends up. The fixture puts the camera at (2, 1) and the pointer at the
 * screen centre, so a sprite placed at (2, 1) lies under the pointer. Shake and zoom run over
 * time, so those tests step the engine before they look at the result.
 */
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "toolkit/pre_action.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using Larkspur::PreAction;

constexpr eng::Vec2 kScreenCentre{540, 960};

struct PickingTest : ToolkitTest {
  // The base constructor has already loaded the scene, and the camera member is created after that
  // but before this body runs.
  PickingTest() {
    camera->AddComponent<eng::Camera>();
    camera->setPosition({2, 1, -10});
    engine.input().pointerMove(kScreenCentre);
    engine.step(kFrame);
  }
  // A clickable sprite over the camera's centre.
  eng::GameObject& sprite(const char* name, int order, int layer = 0) {
    auto object = eng::GameObject::Create(name);
    object->setPosition({2, 1, 0});
    object->layer = layer;
    object->AddComponent<eng::TouchArea>();
    object->AddComponent<eng::SpriteRenderer>().sortingOrder = order;
    // The local owner ends here, so the returned reference relies on the scene keeping the object
    // alive.
    return *object;
  }
  std::shared_ptr<eng::GameObject> camera = eng::GameObject::Create("Main Camera");
};

TEST_F(PickingTest, PointerWorldPointCarriesTheCameraDepth) {
  EXPECT_EQ(PreAction::CameraPostionVector3(), (eng::Vec3{2, 1, -10}));
  EXPECT_EQ(PreAction::CameraPostionVector2(), (eng::Vec2{2, 1}));
}

TEST_F(PickingTest, TopElementIsTheHighestSortingOrderAndTiesKeepTheFirstListed) {
  EXPECT_EQ(PreAction::Raycast2DSelectTopElement(eng::kAllLayers), nullptr);
  auto& first = sprite("First", 2);
  auto& second = sprite("Second", 2);
  EXPECT_EQ(PreAction::Raycast2DSelectTopElement(eng::kAllLayers), &first);
  second.GetComponent<eng::SpriteRenderer>()->sortingOrder = 5;
  EXPECT_EQ(PreAction::Raycast2DSelectTopElement(eng::kAllLayers), &second);
  sprite("OtherLayer", 9, 3);
  // The mask admits layer 0 alone, so order 9 on layer 3 is left out and order 5 wins.
  EXPECT_EQ(PreAction::Raycast2DSelectTopElement(1 << 0), &second);
  EXPECT_EQ(PreAction::Raycast2DPickItem(1 << 3)->name, "OtherLayer");
}

TEST_F(PickingTest, PointerOverUIObjectSeesAnImageUnderThePointer) {
  EXPECT_FALSE(PreAction::IsPointerOverUIObject());
  auto canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->AddComponent<eng::RectTransform>().stretchToParent();
  eng::CreateUIObject("Button", canvas.get())->AddComponent<eng::Image>();
  EXPECT_TRUE(PreAction::IsPointerOverUIObject());
}

TEST_F(PickingTest, CameraShakeRunsWhileTimeIsStoppedAndResetEndsAtTheRestPosition) {
  // With game time stopped, the shake can move the camera only if it runs on real time.
  engine.time().timeScale = 0;
  PreAction::ShakeCameraPostion(0.3f, 0.1f, true);
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    engine.step(kFrame);
    moved = moved || camera->position() != eng::Vec3{2, 1, -10};
  }
  EXPECT_TRUE(moved);
  run(0.3f);
  // The start was (2, 1, -10), so a shake with the last argument true ends at a fixed rest
  // position, not where it began.
  EXPECT_EQ(camera->position(), (eng::Vec3{0, 0, -10}));

  camera->setPosition({5, 5, -10});
  PreAction::ShakeCameraPostion(0.3f, 0.1f, false);
  run(0.5f);
  EXPECT_EQ(camera->position(), (eng::Vec3{5, 5, -10}));  // the shake ends where it began
}

TEST_F(PickingTest, CameraZoomTweensTheSizeAndAShakeStopsIt) {
  auto& lens = *camera->GetComponent<eng::Camera>();
  PreAction::CameraZoom(3, 1);
  run(0.5f);
  const float halfway = lens.orthographicSize;
  EXPECT_LT(halfway, 5);
  EXPECT_GT(halfway, 3);
  PreAction::ShakeCameraRotation(0.2f, 1, true);
  run(1);
  // The extra second would have taken the zoom to 3, so an unchanged size proves that the shake
  // stopped it.
  EXPECT_FLOAT_EQ(lens.orthographicSize, halfway);
  EXPECT_EQ(camera->eulerAngles(), (eng::Vec3{0, 0, 0}));
}

TEST_F(ToolkitTest, PickingWithoutACameraLogsAndFindsNothing) {
  EXPECT_EQ(PreAction::Raycast2DSelectTopElement(eng::kAllLayers), nullptr);
  PreAction::ShakeCameraPostion(0.3f, 0.1f, true);
  EXPECT_EQ(errors().size(), 2u);
}

}  // namespace
