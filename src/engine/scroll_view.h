#pragma once
// A scroll view: a window onto content larger than itself, moved with a finger (drag, then a
// fling that slows down), the mouse wheel, or from code, and kept inside the content's bounds.
//
//   auto& view = window.AddComponent<eng::ScrollView>();   // window: a RectMask and a Graphic
//   view.setContent(listRect);                             // listRect: a child of window
//   view.snap = 220;                                       // optional: settle on whole rows
//
// The offset is how far the window has moved into the content, in the content's units
// (reference pixels), both axes counted from the content's top-left corner: (0, 0) shows the
// top-left, a positive y shows later rows. Flings and the wheel count real time, since popups
// stop game time. A press on a button inside the view that starts to move hands the drag over
// to the view (the button is not clicked).
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace eng {

class ScrollView : public Component {
 public:
  bool vertical = true;
  bool horizontal = false;
  // Share of the fling speed left after one second.
  float decelerationRate = 0.135f;
  // Content units per wheel notch.
  float wheelStep = 160;
  // When above 0, the offset settles on a multiple of it once a fling slows down.
  float snap = 0;

  // Sets the content's anchors and pivot to the window's top-left corner on the scrolled axes.
  void setContent(RectTransform& content);
  RectTransform* content() const { return content_.get(); }

  Vec2 offset() const;
  // Clamped to the bounds; stops a fling.
  void setOffset(Vec2 offset);
  // The largest offset: content size minus window size, never below zero.
  Vec2 maxOffset() const;
  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  bool moving() const override { return dragging_ || settling_ || velocity_.x != 0 || velocity_.y != 0; }

  bool receivesPointer() const override { return true; }
  bool capturesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void Update() override;
  void OnDisable() override;

 private:
  void moveTo(Vec2 offset);
  Vec2 axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
  float unitsPerPixel() const;
  void settle(float dt);

  Ref<RectTransform> content_;
  Vec2 velocity_{};
  bool dragging_ = false;
  bool settling_ = false;
};

}  // namespace eng
