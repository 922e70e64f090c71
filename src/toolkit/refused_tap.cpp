/*
 * Swings an object's z angle in a fading sine: Answer restarts the clock, Update advances it each
 * frame, and settle restores the rest angle.
 */
#include "toolkit/refused_tap.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "toolkit/pre_sounds.h"

namespace Larkspur {

namespace {

constexpr float kTurns = 2.5f;  // side to side, fading out

void setAngle(eng::GameObject& object, float degrees) {
  eng::Vec3 angles = object.localEulerAngles();
  angles.z = degrees;
  object.setLocalEulerAngles(angles);
}

}  // namespace

void RefusedTap::Answer(eng::GameObject& tapped) {
  auto* wobble = tapped.GetComponent<RefusedTap>();
  if (!wobble) wobble = &tapped.AddComponent<RefusedTap>();
  // Taken only at rest: mid-swing the current angle is tilted, and the object would end up there.
  if (!wobble->wobbling()) wobble->restAngle_ = tapped.localEulerAngles().z;
  wobble->elapsed_ = 0;
  PreSounds::Play(kSound);
}

void RefusedTap::Update() {
  if (!wobbling()) return;
  elapsed_ += eng::Engine::current().time().unscaledDeltaTime;
  if (!wobbling()) return settle();
  const float t = elapsed_ / kSeconds;
  // At t = 0.1 the sine is 1, so the object stands 9 * 0.9 = 8.1 degrees off rest.
  setAngle(gameObject(), restAngle_ + kDegrees * (1 - t) * std::sin(2 * std::numbers::pi_v<float> * kTurns * t));
}

// Hidden halfway, it stands at rest when it shows again.
void RefusedTap::OnDisable() {
  if (wobbling()) settle();
}

void RefusedTap::settle() {
  elapsed_ = kSeconds;
  setAngle(gameObject(), restAngle_);
}

}  // namespace Larkspur
