#pragma once
// A pointing hand that shows a hold rather than a tap: it presses onto what it points at, stays
// pressed while a ring grows round its fingertip, lifts and rests, over and over, from its rest
// pose each time it shows. For a control that works only while held (the oil bottle pours
// while the finger stays on it).
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class HoldHint : public eng::Component {
 public:
  eng::Vec2 press{0, 0.3f};  // how far the hand moves in to press, in its parent's units
  float pressSeconds = 0.25f;
  float holdSeconds = 1.2f;
  float liftSeconds = 0.25f;
  float restSeconds = 0.6f;
  eng::Ref<eng::GameObject> ring;  // shown while the hand stays pressed, growing

  // How far the hand is pressed in (0 at rest, 1 pressed) and how far through the stay
  // (0 to 1 while it stays, else 0), `seconds` after it showed.
  struct Pose {
    float pressed = 0;
    float held = 0;
  };
  Pose poseAt(float seconds) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void apply();
  eng::Vec3 restPosition_{};
  float elapsed_ = 0;
};
