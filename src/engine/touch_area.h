#pragma once
// The pickable shape of a world object, in the object's local space (so the node's scale and
// rotation apply). It takes part in picking while the component is enabled (setEnabled) and
// its object is active; the object's `layer` decides which layer masks see it.
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace eng {

class TouchArea : public Component {
 public:
  static constexpr ComponentList kListedAs = ComponentList::TouchAreas;
  using Listed = TouchArea;
  enum class Shape { Box, Circle, Polygon };

  Shape shape = Shape::Box;
  Vec2 offset{};              // local centre of the shape (all shapes)
  Vec2 size{1, 1};            // Box: full width and height
  float radius = 0.5f;        // Circle: scaled by the larger of the node's two axis scales
  std::vector<Vec2> points;   // Polygon: outline, at least three points

  bool contains(Vec2 world) const;
  // Where the segment a→b first touches the area, as a fraction 0..1 of its length
  // (0 when a is inside); nothing when it misses.
  std::optional<float> segmentEntry(Vec2 a, Vec2 b) const;

 private:
  std::vector<Vec2> outline() const;  // Box and Polygon, local space
};

// Switches the touch area of `object` on or off; nothing when it has none (or is null).
void SetTouchable(GameObject* object, bool on);

}  // namespace eng
