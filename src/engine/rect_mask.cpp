/*
 * Walks from an object up through its parents, narrowing one screen rectangle by each enabled mask
 * that has a RectTransform.
 */
#include "engine/rect_mask.h"

#include <algorithm>

namespace eng {

std::optional<Rect> ClipRectOf(const GameObject& object) {
  std::optional<Rect> clip;
  for (const GameObject* o = &object; o; o = o->parent()) {
    auto* mask = o->GetComponent<RectMask>();
    auto* rect = mask && mask->enabled() ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    const Rect r = rect->screenRect();
    if (!clip) {
      clip = r;
      continue;
    }
    const float left = std::max(clip->x, r.x), top = std::max(clip->y, r.y);
    const float right = std::min(clip->x + clip->width, r.x + r.width);
    const float bottom = std::min(clip->y + clip->height, r.y + r.height);
    // Masks that do not overlap give a rectangle of zero size, which differs from the empty
    // optional: nothing shows, rather than no limit.
    clip = Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  return clip;
}

}  // namespace eng
