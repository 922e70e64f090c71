/*
 * Places and moves UI rectangles by points in canvas space, whatever parent they have. Positions
 * are converted through screen pixels, and both movements run a 0 to 1 progress tween that places
 * the rectangle afresh at each step. Because of that, a path stays right in canvas terms even if
 * the parent moves meanwhile.
 */
#include "kitchen/gathering_ui_motion.h"

#include <cmath>
#include <memory>

#include "engine/engine.h"

namespace gathering {

namespace {

eng::Vec2 applied(const eng::WorldTransform& t, eng::Vec2 p) { return t.apply({p.x, p.y, 0}).xy(); }

// The canvas's own space to screen pixels; the identity without a canvas.
eng::WorldTransform canvasToScreen(const eng::RectTransform& rect) {
  if (auto* canvas = rect.canvas()) return canvas->canvasToScreen();
  return {};
}

// A zero determinant, as with a parent scaled to 0 on one axis, means the transform has no
// inverse.
bool invertible(const eng::WorldTransform& t) { return std::fabs(t.a * t.d - t.b * t.c) > 1e-9f; }

// A tween of a 0..1 progress that hands each value to `show`.
eng::Tween& progress(eng::RectTransform& rect, float duration, std::function<void(float)> show) {
  // The getter and the setter share this value, and shared ownership keeps it alive after the
  // function returns.
  auto value = std::make_shared<float>(0.0f);
  return eng::Engine::current()
      .tweens()
      .To<float>(
          eng::TweenTarget::of(rect.gameObject()), [value] { return *value; },
          [value, show = std::move(show)](float v) {
            *value = v;
            show(v);
          },
          1.0f, duration)
      .SetUpdate(true);
}

}  // namespace

eng::Vec2 CanvasPointOf(const eng::RectTransform& rect) {
  const eng::Vec2 screen = applied(rect.screenTransform(), {0, 0});
  return applied(canvasToScreen(rect).inverse(), screen);
}

void PlaceAtCanvasPoint(eng::RectTransform& rect, eng::Vec2 point) {
  auto* parent = rect.gameObject().parent();
  auto* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
  if (!parentRect) {
    rect.setAnchoredPosition(point);
    return;
  }
  const eng::WorldTransform parentToScreen = parentRect->screenTransform();
  if (!invertible(parentToScreen)) return;
  const eng::WorldTransform screenToParent = parentToScreen.inverse();
  const eng::Vec2 wanted = applied(screenToParent, applied(canvasToScreen(rect), point));
  const eng::Vec2 now = applied(screenToParent, applied(rect.screenTransform(), {0, 0}));
  // Shifting by the difference leaves the anchors out of the sum: with now at (10, 0), wanted at
  // (25, 5) and an anchored position of (3, 3), the result is (18, 8).
  rect.setAnchoredPosition(rect.anchoredPosition() + (wanted - now));
}

void ReparentKeepingPlace(eng::RectTransform& rect, eng::GameObject& parent) {
  // The point has to be read before the parent changes, since it is worked out from the current
  // parent.
  const eng::Vec2 point = CanvasPointOf(rect);
  rect.gameObject().setParent(&parent, false);
  PlaceAtCanvasPoint(rect, point);
}

eng::Tween& JumpTo(eng::RectTransform& rect, eng::Vec2 end, float height, float duration) {
  const eng::Vec2 start = CanvasPointOf(rect);
  auto* target = &rect;  // the tween ends with the rectangle's object
  auto& tween = progress(*target, duration, [target, start, end, height](float t) {
    eng::Vec2 at = lerp(start, end, eng::evaluate(eng::Ease::OutQuad, t));
    // The arc adds 0 at both ends and the full height halfway: for a height of 100 it adds 75 at t
    // = 0.25 and 100 at t = 0.5.
    at.y += 4 * height * t * (1 - t);
    PlaceAtCanvasPoint(*target, at);
  });
  return tween.SetEase(eng::Ease::Linear);
}

eng::Tween& MoveTo(eng::RectTransform& rect, eng::Vec2 end, float duration) {
  const eng::Vec2 start = CanvasPointOf(rect);
  auto* target = &rect;
  auto& tween = progress(*target, duration, [target, start, end](float t) {
    PlaceAtCanvasPoint(*target, lerp(start, end, eng::evaluate(eng::Ease::OutQuad, t)));
  });
  // The easing is already applied to the path inside the callback, so the tween itself stays
  // linear; another ease here would bend the motion twice.
  return tween.SetEase(eng::Ease::Linear);
}

}  // namespace gathering
