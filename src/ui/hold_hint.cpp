/*
 * Turns the time since the hint was shown into a hand position and a ring size. Each frame Update
 * adds the frame's time, and apply draws what poseAt returns for the new total.
 */
#include "ui/hold_hint.h"

#include <cmath>

#include "engine/ease.h"
#include "engine/engine.h"

namespace {

constexpr float kRingFrom = 0.45f, kRingTo = 1.3f;

}  // namespace

HoldHint::Pose HoldHint::poseAt(float seconds) const {
  // With the default times a cycle lasts 2.3 s, so 3.15 s is 0.85 s into the second one: 0.6 s
  // past the press, held = 0.6 / 1.2 = 0.5.
  const float cycle = pressSeconds + holdSeconds + liftSeconds + restSeconds;
  // A zero cycle would make fmod return NaN.
  if (cycle <= 0) return {};
  float t = std::fmod(seconds, cycle);
  if (t < pressSeconds) return {eng::evaluate(eng::Ease::OutQuad, t / pressSeconds), 0};
  t -= pressSeconds;
  if (t < holdSeconds) return {1, t / holdSeconds};
  t -= holdSeconds;
  if (t < liftSeconds) return {1 - eng::evaluate(eng::Ease::InQuad, t / liftSeconds), 0};
  return {};
}

void HoldHint::Awake() { restPosition_ = gameObject().localPosition(); }

void HoldHint::OnEnable() {
  elapsed_ = 0;
  apply();
}

void HoldHint::Update() {
  elapsed_ += eng::Engine::current().time().deltaTime;
  apply();
}

void HoldHint::apply() {
  const Pose pose = poseAt(elapsed_);
  // Offset from the stored rest position, not the current one, so the hand cannot drift.
  gameObject().setLocalPosition(restPosition_ + eng::Vec3{press.x, press.y, 0} * pose.pressed);
  if (auto* shown = ring.get()) {
    shown->SetActive(pose.held > 0);
    const float scale = kRingFrom + (kRingTo - kRingFrom) * pose.held;
    shown->setLocalScale({scale, scale, 1});
  }
}
