/*
 * Zooms and shakes the main camera through tweens, and shakes popups the same way. Both camera
 * shakes go through shakeCamera, which finds the camera, stops its running tweens, starts the new
 * one and can put the camera back at a fixed rest pose. Without a main camera the effects log an
 * error and do nothing.
 */
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node_tweens.h"
#include "toolkit/main_camera.h"
#include "toolkit/pre_action.h"
#include "engine/property_tweens.h"

namespace Larkspur {
namespace {

constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
// The rest pose is fixed, not the pose the camera had before the shake.
constexpr eng::Vec3 kCameraRestPosition{0, 0, -10};
constexpr eng::Vec3 kCameraRestRotation{0, 0, 0};

// The camera's own tweens (zoom) and its node's (shakes).
void stopCameraTweens(eng::Camera& camera) {
  auto& tweens = eng::Engine::current().tweens();
  // Tweens are stopped by target, and the camera and its object are different targets, so both
  // need a call.
  tweens.Kill(&camera);
  tweens.Kill(&camera.gameObject());
}

using Shake = eng::Tween& (*)(eng::GameObject&, float, float, int, float, bool);
using NodeSetter = void (eng::GameObject::*)(eng::Vec3);

void shakeCamera(std::string_view operation, Shake shake, float time, float Intensity, bool Allowrest,
                 NodeSetter reset, eng::Vec3 rest) {
  auto* camera = MainCameraFor(operation);
  if (!camera) return;
  // This also cuts off a running zoom, leaving the size where it was, and a position shake ends a
  // rotation shake and the other way round.
  stopCameraTweens(*camera);
  auto& tween = shake(camera->gameObject(), time, Intensity, kShakeVibrato, kShakeRandomness, true).SetUpdate(true);
  if (!Allowrest) return;
  eng::GameObject* node = &camera->gameObject();  // the callback runs only while it lives
  tween.OnComplete([node, reset, rest] { (node->*reset)(rest); });
}

}  // namespace

eng::Camera* MainCameraFor(std::string_view operation) {
  auto* camera = eng::Camera::main();
  if (!camera) eng::log::error(std::string("PreAction.") + std::string(operation) + ": no main camera in the scene");
  return camera;
}

// Unlike MainCameraFor, a missing camera gives nullptr without a log line.
eng::Camera* PreAction::GetCamera() { return eng::Camera::main(); }

void PreAction::CameraZoom(float zoomvalue, float time) {
  if (auto* camera = MainCameraFor("CameraZoom")) eng::OrthoSizeTo(*camera, zoomvalue, time);
}

void PreAction::ShakeCameraPostion(float time, float Intensity, bool Allowrest) {
  shakeCamera("ShakeCameraPostion", &eng::DOShakePosition, time, Intensity, Allowrest, &eng::GameObject::setPosition,
              kCameraRestPosition);
}

void PreAction::ShakeCameraRotation(float time, float Intensity, bool Allowrest) {
  shakeCamera("ShakeCameraRotation", &eng::DOShakeRotation, time, Intensity, Allowrest,
              &eng::GameObject::setEulerAngles, kCameraRestRotation);
}

// Earlier tweens on the popup are not stopped, and no rest position is set at the end.
void PreAction::ShakePopupPostion(eng::GameObject& gbj, float time, float Intensity) {
  eng::DOShakePosition(gbj, time, Intensity, kShakeVibrato, kShakeRandomness, true).SetUpdate(true);
}

}  // namespace Larkspur
