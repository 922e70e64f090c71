/*
 * Scrolls a content rectangle inside its own by changing the content's anchored position. Dragging
 * moves it and records a smoothed velocity; after release, Update plays out the fling, then
 * settles on a snap step if snapping is on. The position lives in the content itself: offset reads
 * it back and moveTo writes it clamped, so drag, wheel, fling and settling share the same bounds.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/rect_mask.h"

namespace eng {
namespace {

// Below this speed (units per second) a fling ends.
constexpr float kRestSpeed = 10;
// Share of the gap to the snapped offset closed per second while settling.
constexpr float kSnapRate = 12;
// The drag's speed is smoothed over the last frames so a finger lifted still flings.
constexpr float kVelocitySmoothing = 0.5f;

// Needs high to be at least 0 on both axes, which maxOffset ensures.
Vec2 clampTo(Vec2 v, Vec2 high) { return {std::clamp(v.x, 0.0f, high.x), std::clamp(v.y, 0.0f, high.y)}; }
// The clamp comes after rounding, so the end stays reachable: with step 100 and high 250, 240 goes
// to 200 but 250 rounds to 300 and returns to 250.
float snapped(float v, float step, float high) { return std::clamp(std::round(v / step) * step, 0.0f, high); }

}  // namespace

// Pins the content to the top or left edge, so an anchored position of 0 means unscrolled and
// offset can be read straight from it.
void ScrollView::setContent(RectTransform& content) {
  if (vertical) {
    content.anchorMin.y = content.anchorMax.y = 1;
    content.pivot.y = 1;
  }
  if (horizontal) {
    content.anchorMin.x = content.anchorMax.x = 0;
    content.pivot.x = 0;
  }
  content_ = Ref<RectTransform>(&content);
}

Vec2 ScrollView::offset() const {
  auto* content = content_.get();
  if (!content) return {};
  const Vec2 p = content->anchoredPosition();
  return {horizontal ? -p.x : 0, vertical ? p.y : 0};
}

Vec2 ScrollView::maxOffset() const {
  auto* content = content_.get();
  auto* own = gameObject().GetComponent<RectTransform>();
  if (!content || !own) return {};
  const Vec2 room = content->rectSize() - own->rectSize();
  return {horizontal ? std::max(0.0f, room.x) : 0, vertical ? std::max(0.0f, room.y) : 0};
}

// Cancels a running fling or settle, which would otherwise carry the content away from the target;
// moveTo leaves both alone.
void ScrollView::setOffset(Vec2 target) {
  velocity_ = {};
  settling_ = false;
  moveTo(target);
}

void ScrollView::moveTo(Vec2 target) {
  auto* content = content_.get();
  if (!content) return;
  const Vec2 next = clampTo(target, maxOffset());
  Vec2 p = content->anchoredPosition();
  if (horizontal) p.x = -next.x;
  if (vertical) p.y = next.y;
  content->setAnchoredPosition(p);
}

float ScrollView::unitsPerPixel() const {
  auto* own = gameObject().GetComponent<RectTransform>();
  auto* canvas = own ? own->canvas() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1;
  // At a canvas scale of 2, one screen pixel is half a canvas unit.
  return scale > 0 ? 1 / scale : 1;
}

void ScrollView::OnPointerDown(const PointerEvent&) {
  dragging_ = true;
  settling_ = false;
  velocity_ = {};
}

void ScrollView::OnPointerDrag(const PointerEvent& event) {
  if (!dragging_) return;
  // The content follows the finger: moving it up (screen y falls) shows later rows, moving it
  // left shows what lies to the right.
  const Vec2 step = event.screenDelta * -unitsPerPixel();
  const Vec2 moved{step.x * axes().x, step.y * axes().y};
  const Vec2 before = offset();
  moveTo(before + moved);
  const float dt = Engine::exists() ? Engine::current().time().unscaledDeltaTime : 0;
  // Uses the distance really moved, so pushing against a bound builds no speed. From rest, 20
  // units in 0.02 seconds is 1000 per second, and half of that is taken: 500.
  if (dt > 0) velocity_ = velocity_ * (1 - kVelocitySmoothing) + (offset() - before) * (kVelocitySmoothing / dt);
}

void ScrollView::OnPointerUp(const PointerEvent&) {
  dragging_ = false;
  // The velocity is kept for the fling; settling waits in Update until it has died down.
  settling_ = snap > 0;
}

void ScrollView::OnDisable() {
  // Ends the drag here too, or a pointer release missed while disabled would leave the view stuck
  // dragging.
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::Update() {
  if (!Engine::exists() || !content_) return;
  Engine& engine = Engine::current();
  const float dt = engine.time().unscaledDeltaTime;

  const float notches = engine.input().wheelDelta();
  if (notches != 0 && !dragging_) {
    auto* own = gameObject().GetComponent<RectTransform>();
    const Vec2 at = engine.input().mousePosition();
    const auto clip = ClipRectOf(gameObject());
    if (own && own->containsScreenPoint(at) && (!clip || clip->contains(at))) {
      // Wheel up shows earlier rows; a horizontal-only view turns the wheel sideways.
      const float step = -notches * wheelStep;
      setOffset(offset() + (vertical ? Vec2{0, step} : Vec2{step, 0}));
      // Set after setOffset, which clears it.
      settling_ = snap > 0;
    }
  }

  if (dragging_ || !(dt > 0)) return;
  if (velocity_.x != 0 || velocity_.y != 0) {
    const Vec2 before = offset();
    moveTo(before + velocity_ * dt);
    const Vec2 after = offset();
    // A bound stops the fling on that axis.
    if (after.x == before.x) velocity_.x = 0;
    if (after.y == before.y) velocity_.y = 0;
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.1, a tenth of the
    // speed is left after one second.
    velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (std::abs(velocity_.x) < kRestSpeed) velocity_.x = 0;
    if (std::abs(velocity_.y) < kRestSpeed) velocity_.y = 0;
    // With snap 100, a fling slower than 200 units per second stops here and hands over to settle.
    if (snap > 0 && std::abs(velocity_.x) + std::abs(velocity_.y) < snap * 2) velocity_ = {};
  }
  if (settling_ && velocity_.x == 0 && velocity_.y == 0) settle(dt);
}

void ScrollView::settle(float dt) {
  const Vec2 now = offset(), high = maxOffset();
  const Vec2 target{snapped(now.x, snap, high.x), snapped(now.y, snap, high.y)};
  // A 0.02 second frame closes 24 % of the gap; the cap of 1 keeps a long frame from overshooting.
  const float share = std::min(1.0f, kSnapRate * dt);
  Vec2 next = now + (target - now) * share;
  // Closing a share of the gap would take very long to arrive, so the last half unit is jumped.
  if (std::abs(target.x - next.x) < 0.5f && std::abs(target.y - next.y) < 0.5f) {
    next = target;
    settling_ = false;
  }
  moveTo(next);
}

}  // namespace eng
