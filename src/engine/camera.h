#pragma once
// The orthographic world camera. Its world x/y is the view centre and its z rotation turns the
// view; the view is 2 * orthographicSize world units tall and takes the screen's aspect.
#include "engine/math.h"
#include "engine/object.h"

namespace eng {

class Camera : public Component {
 public:
  static constexpr ComponentList kListedAs = ComponentList::Cameras;
  using Listed = Camera;
  // Half the view height in world units (the zoom tweens drive this field).
  float orthographicSize = 5;
  // The main camera is the first active, enabled camera in tree order with this set.
  bool isMain = true;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  static Camera* main();

  // Screen pixels (origin top-left, y down) to the world point at depth 0 from the camera,
  // so the result carries the camera's own z.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  // World point to screen pixels; z is ignored (the projection is orthographic).
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // Screen pixels per world unit at the current size.
  float pixelsPerUnit() const;
};

}  // namespace eng
