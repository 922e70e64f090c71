#pragma once
// The washing handle: turned in circles about its centre under the pointer, it fills the washing
// bar while it actually turns; a full bar ends the washing scene.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace eng {
class Slider;
class SpriteRenderer;
}  // namespace eng

class WashingHandle : public eng::Component {
 public:
  bool AllowToRoate = true;
  float rotationSpeed = 1;  // degrees of handle turn per degree of pointer turn
  eng::Ref<eng::SpriteRenderer> TwistRoate;  // the turning effect
  eng::Ref<eng::Slider> Bar;
  float BarSpeed = 1;       // bar units per game second of turning
  float TotalBarValue = 1;  // the full bar
  bool BarStart = false;
  eng::Ref<eng::GameObject> Roatator;  // the hint of the circular gesture

  bool isDragging = false;
  eng::Vec3 initialMousePosition{};
  float initialRotation = 0;
  float currentAngularVelocity = 0;  // degrees in the last drag frame
  bool isRotating = false;
  bool once = false;
  bool once2 = false;
  bool Draging = false;
  bool once2d = false;

  void Start() override;
  void Update() override;
  bool moving() const override { return isDragging || isRotating || BarStart || currentAngularVelocity != 0; }
  void OnPointerDown(const eng::PointerEvent& event) override;
  void OnPointerDrag(const eng::PointerEvent& event) override;
  void OnPointerUp(const eng::PointerEvent& event) override;

 private:
  static eng::Sequence movementCheck(eng::Ref<WashingHandle> self, eng::Vec3 from);
  void fadeTwist(float alpha);
  void finishWashing();
  void updateTurningSound();
};
