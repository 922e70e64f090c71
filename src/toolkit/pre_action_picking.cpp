/*
 * Turns the pointer's screen position into world points and finds what lies under it. The object
 * lookups go through pointerWorld first and return nullptr without a main camera, so callers must
 * expect no object. The UI test works on the screen position and needs no camera.
 */
#include <optional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui_raycast.h"
#include "toolkit/main_camera.h"
#include "toolkit/pre_action.h"

namespace Larkspur {
namespace {

constexpr float kPickDistance = 5;

eng::Vec2 pointer() { return eng::Engine::current().input().mousePosition(); }

// The pointer's world point, or nothing without a main camera.
std::optional<eng::Vec3> pointerWorld(std::string_view operation) {
  auto* camera = MainCameraFor(operation);
  if (!camera) return std::nullopt;
  return camera->ScreenToWorldPoint(pointer());
}

// Objects on a clickable layer are meant to carry a sprite; one without counts as order 0.
int sortingOrderOf(const eng::TouchArea& area) {
  auto* sprite = area.gameObject().GetComponent<eng::SpriteRenderer>();
  return sprite ? sprite->sortingOrder : 0;
}

}  // namespace

// Without a camera the result is the zero vector, which a caller cannot tell from a real point at
// the origin.
eng::Vec3 PreAction::CameraPostionVector3() { return pointerWorld("CameraPostionVector3").value_or(eng::Vec3{}); }

eng::Vec2 PreAction::CameraPostionVector2() { return pointerWorld("CameraPostionVector2").value_or(eng::Vec3{}).xy(); }

bool PreAction::IsPointerOverUIObject() { return !eng::RaycastUI(eng::Engine::current(), pointer()).empty(); }

eng::GameObject* PreAction::Raycast2DSelectTopElement(int clickableLayers) {
  auto world = pointerWorld("Raycast2DSelectTopElement");
  if (!world) return nullptr;
  const eng::Vec2 point = world->xy();
  // Start and end are the same point, so the line shrinks to a test of that one spot.
  auto hits = eng::Physics2D::LinecastAll(point, point, clickableLayers);
  if (hits.empty()) return nullptr;
  eng::TouchArea* best = hits.front();
  // Starting from the first hit's own order rather than 0 lets negative orders compete: of -3 and
  // -1, the hit with -1 wins.
  int bestOrder = sortingOrderOf(*best);
  for (auto* hit : hits) {
    const int order = sortingOrderOf(*hit);
    if (order > bestOrder) {  // ties keep the earlier hit
      best = hit;
      bestOrder = order;
    }
  }
  return &best->gameObject();
}

eng::GameObject* PreAction::Raycast2DPickItem(int ItemMask) {
  auto world = pointerWorld("Raycast2DPickItem");
  if (!world) return nullptr;
  // Takes the single hit the raycast gives and compares no sorting orders, unlike
  // Raycast2DSelectTopElement.
  auto* hit = eng::Physics2D::Raycast(world->xy(), {0, 0}, kPickDistance, ItemMask);
  return hit ? &hit->gameObject() : nullptr;
}

}  // namespace Larkspur
