#pragma once
// A rectangular mask: the UI subtree of its object is drawn only inside the object's
// rectangle, and pointer hits outside it do not reach the subtree. Masks nest (the visible
// part is the intersection); a turned mask clips to the bounds of its corners.
//
//   window.AddComponent<eng::RectMask>();   // cards scrolled out of the window vanish
#include <optional>

#include "engine/object.h"
#include "engine/ui.h"

namespace eng {

class RectMask : public Component {};

// Where `object` may draw and take hits, in screen pixels: the intersection of the rectangles
// of the enabled masks at and above it, or nothing when no mask applies.
std::optional<Rect> ClipRectOf(const GameObject& object);

}  // namespace eng
