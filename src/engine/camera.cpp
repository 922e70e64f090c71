/*
 * Converts between screen pixels and world points by three steps: an offset from the screen
 * centre, a scale by pixels per unit and a turn by the camera's z angle. Both directions share the
 * scale, and each undoes the other in x and y.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {
namespace {

// A zero screen or a zero size would divide by zero; clamp them to something tiny instead.
constexpr float kMinimum = 1e-6f;

}  // namespace

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  for (auto* camera : Engine::current().FindObjectsOfType<Camera>())
    if (camera->isMain && camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

float Camera::pixelsPerUnit() const {
  const float screenHeight = std::max(Engine::current().screenSize.y, kMinimum);
  return screenHeight / std::max(2 * orthographicSize, kMinimum);
}

// On an 800 by 600 screen with size 5 the scale is 60, so pixel (700, 0) lies 5 units right of and
// 5 above the centre before rotation. The y subtraction is reversed because screen y grows
// downwards.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec2 screenSize = Engine::current().screenSize;
  const float ppu = pixelsPerUnit();
  const float vx = (screen.x - screenSize.x / 2) / ppu;
  const float vy = (screenSize.y / 2 - screen.y) / ppu;
  const float r = gameObject().eulerAngles().z * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  const Vec3 centre = gameObject().position();
  return {centre.x + cs * vx - sn * vy, centre.y + sn * vx + cs * vy, centre.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 screenSize = Engine::current().screenSize;
  const float ppu = pixelsPerUnit();
  const Vec3 centre = gameObject().position();
  const float dx = world.x - centre.x, dy = world.y - centre.y;
  const float r = gameObject().eulerAngles().z * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  // The inverse rotation: the sine terms swap signs compared with ScreenToWorldPoint.
  const float vx = cs * dx + sn * dy;
  const float vy = -sn * dx + cs * dy;
  return {screenSize.x / 2 + vx * ppu, screenSize.y / 2 - vy * ppu};
}

}  // namespace eng
