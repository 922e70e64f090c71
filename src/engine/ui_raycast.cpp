/*
 * Walks the UI elements from the last drawn to the first and keeps those that take hits, have no
 * blocking group on them or above them, and contain the point in both their touch rectangle and
 * their clip. The order of the walk becomes the order of the result, so the front entry is the
 * topmost element.
 */
#include "engine/ui_raycast.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/rect_mask.h"
#include "engine/ui.h"

namespace eng {

namespace {

// Images, labels with raycastTarget, and anything that takes the pointer itself (buttons,
// sliders, the game's own drag handlers on UI objects).
bool takesHits(const GameObject& object) {
  for (auto& component : object.components()) {
    if (component->isDestroyed() || !component->enabled()) continue;
    if (auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget) return true;
    if (component->receivesPointer()) return true;
  }
  return false;
}

// The walk starts at the object itself, so a group on the element counts as well as one on a
// parent.
bool raycastsBlocked(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto* group : o->GetComponents<CanvasGroup>())
      if (!group->blocksRaycasts) return true;
  return false;
}

}  // namespace

std::vector<GameObject*> RaycastUI(const Engine& engine, Vec2 screenPoint) {
  auto order = UIDrawOrder(engine);
  std::vector<GameObject*> hits;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject& object = **it;
    if (!takesHits(object) || raycastsBlocked(object)) continue;
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect->touchContainsScreenPoint(screenPoint)) continue;
    if (const auto clip = ClipRectOf(object); clip && !clip->contains(screenPoint)) continue;  // masked away
    hits.push_back(&object);
  }
  return hits;
}

}  // namespace eng
