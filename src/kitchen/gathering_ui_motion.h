#pragma once
// Moves of UI pieces between rectangles that may sit under different parents: positions are
// points of the canvas (reference units, origin bottom-left, y up), so a piece can fly from the
// shelf to the tray and change parent on the way without jumping. The moves run on real time,
// because the gathering popup stops game time.
#include "engine/math.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace gathering {

// Canvas units per world unit of the kitchen's jump and move distances.
inline constexpr float kCanvasUnitsPerUnit = 100;

// Where the rectangle's pivot lies on its canvas.
eng::Vec2 CanvasPointOf(const eng::RectTransform& rect);
// Moves the rectangle so that its pivot lies on `point`. A parent squashed to nothing (a popup
// at the start of its pop) has no inverse; the rectangle then stays where it is.
void PlaceAtCanvasPoint(eng::RectTransform& rect, eng::Vec2 point);
// Changes the parent and keeps the rectangle's place on the canvas.
void ReparentKeepingPlace(eng::RectTransform& rect, eng::GameObject& parent);

// Hops to `end` on a parabola `height` canvas units above the straight path (one hop); the
// tween's ease shapes the travel. Kill key: the rectangle's object.
eng::Tween& JumpTo(eng::RectTransform& rect, eng::Vec2 end, float height, float duration);
eng::Tween& MoveTo(eng::RectTransform& rect, eng::Vec2 end, float duration);

}  // namespace gathering
