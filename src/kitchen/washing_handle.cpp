/*
 * Turns the handle with the pointer, fills the washing bar while it turns, and loads the cooking
 * scene when the bar is full. The pointer events set the angle and currentAngularVelocity; Update
 * derives isRotating from that speed and switches the bar and the twist effect when it changes.
 * The scrubbing sound follows Draging instead, which delayed movement checks set. AllowToRoate
 * gates the pointer events, and finishWashing clears it.
 */
#include "kitchen/washing_handle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analytics/analytics_events.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/property_tweens.h"
#include "engine/sprite.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "kitchen/washing_scene_sounds.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"

using Larkspur::PreSounds;

namespace {

constexpr int kScrubSound = 36;

eng::Vec3 flat(eng::Vec3 p) { return {p.x, p.y, 0}; }

// The pointer's world point in the plane of the screen.
eng::Vec3 pointerWorld() {
  auto* camera = eng::Camera::main();
  if (!camera) return {};
  return flat(camera->ScreenToWorldPoint(eng::Engine::current().input().mousePosition()));
}

// Signed angle in degrees, counter-clockwise positive, from `from` to `to`.
float signedAngle(eng::Vec2 from, eng::Vec2 to) {
  // atan2 of cross and dot keeps the direction: from (1, 0) to (0, 1) cross is 1 and dot is 0,
  // giving +90, and the opposite way gives -90.
  const float cross = from.x * to.y - from.y * to.x;
  const float dot = from.x * to.x + from.y * to.y;
  return std::atan2(cross, dot) * 180 / std::numbers::pi_v<float>;
}

std::string sceneName() { return eng::Engine::current().activeSceneName(); }

}  // namespace

void WashingHandle::Start() {
  Larkspur::Singleton<AnalyticsEvents>::Instance()->LevelStarted(sceneName());
  if (auto* bar = Bar.get()) {
    bar->maxValue = TotalBarValue;
    bar->setValue(0);
  }
}

void WashingHandle::OnPointerDown(const eng::PointerEvent& event) {
  if (GameManager::Pause || !AllowToRoate) return;
  if (auto* hint = Roatator.get()) hint->SetActive(false);
  BarStart = false;
  once = false;
  isDragging = true;
  initialMousePosition = flat(event.world);
  initialRotation = gameObject().eulerAngles().z;
}

void WashingHandle::OnPointerDrag(const eng::PointerEvent& event) {
  if (GameManager::Pause || !AllowToRoate) return;
  const eng::Vec3 now = flat(event.world);
  StartCoroutine(movementCheck(eng::Ref<WashingHandle>(this), now));
  const eng::Vec3 centre = flat(gameObject().position());
  const float turn = signedAngle((initialMousePosition - centre).xy(), (now - centre).xy()) * rotationSpeed;
  gameObject().setEulerAngles({0, 0, initialRotation + turn});
  // The reference moves to the present point, so each event measures only its own small turn, and
  // several full circles add up without a jump at 180 degrees.
  initialMousePosition = now;
  initialRotation += turn;
  currentAngularVelocity = turn;
}

void WashingHandle::OnPointerUp(const eng::PointerEvent&) {
  if (GameManager::Pause || !AllowToRoate) return;
  // A check still waiting could otherwise set Draging again after the release.
  StopAllCoroutines();
  Draging = false;
  BarStart = false;
  if (auto* hint = Roatator.get()) hint->SetActive(true);
  fadeTwist(0);
  isDragging = false;
}

// Whether the pointer moved in the last 0.05 s; a new check starts every held frame.
eng::Sequence WashingHandle::movementCheck(eng::Ref<WashingHandle> self, eng::Vec3 from) {
  co_await eng::WaitGame(0.05f);
  if (auto* handle = self.get()) {
    const eng::Vec3 now = pointerWorld();
    handle->Draging = now.x != from.x || now.y != from.y;
  }
}

void WashingHandle::Update() {
  isRotating = std::abs(currentAngularVelocity) > 0.01f;
  const float delta = eng::Engine::current().time().deltaTime;
  // After the release the speed fades instead of stopping: a delta of 0.1 s takes away half, so 10
  // becomes 5. The cap at 1 keeps a long frame from overshooting zero.
  if (!isDragging) currentAngularVelocity = eng::lerp(currentAngularVelocity, 0.0f, std::min(delta * 5, 1.0f));
  auto* bar = Bar.get();
  if (BarStart && bar) bar->setValue(bar->value() + BarSpeed * delta);
  if (bar && bar->value() >= TotalBarValue && !once2) finishWashing();
  updateTurningSound();
  // once marks a turn already started, so these steps run only on a change. OnPointerUp clears
  // BarStart but leaves once set, so the fading speed after a release does not start the bar
  // again.
  if (isRotating && !once) {
    fadeTwist(0.3f);
    BarStart = true;
    once = true;
  } else if (!isRotating && once) {
    fadeTwist(0);
    BarStart = false;
    once = false;
  }
}

void WashingHandle::finishWashing() {
  PreSounds::Stop(kScrubSound);
  if (auto* bar = Bar.get()) bar->gameObject().SetActive(false);
  // Later pointer events now return early; a release would otherwise reach StopAllCoroutines and
  // end the scene load started below.
  AllowToRoate = false;
  BarStart = false;
  if (auto* hint = Roatator.get()) hint->SetActive(false);
  fadeTwist(0);
  Larkspur::Singleton<AnalyticsEvents>::Instance()->LevelCompleted(sceneName());
  StartCoroutine(Larkspur::PreAction::LoadSceneWithLoading("4_Cook", 0.6f, sceneName()));
  isDragging = false;
  once2 = true;
}

void WashingHandle::updateTurningSound() {
  // once2d is the Draging value last acted on. It is updated only at the end, so a missing source
  // is tried again next frame.
  if (Draging == once2d) return;
  auto* sound = SceneSound(kScrubSound);
  if (!sound) return;
  auto& tweens = eng::Engine::current().tweens();
  tweens.Kill(sound);
  if (Draging) {
    // A sound at full volume starts from silence, while one caught fading out, say at 0.4, rises
    // from there.
    if (sound->volume >= 1) sound->volume = 0;
    sound->Play();
    eng::VolumeTo(*sound, 1, 0.2f);
  } else {
    eng::Ref<eng::AudioSource> fading(sound);
    eng::VolumeTo(*sound, 0, 0.2f).OnComplete([fading] {
      if (auto* source = fading.get()) source->Stop();
    });
  }
  once2d = Draging;
}

void WashingHandle::fadeTwist(float alpha) {
  auto* twist = TwistRoate.get();
  if (!twist) return;
  eng::Engine::current().tweens().Kill(twist);
  eng::FadeTo(*twist, alpha, 0.3f);
}
