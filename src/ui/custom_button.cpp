/*
 * Polls the mouse each frame and turns a press inside the object's box area into ClickEvent, a
 * sound and a vibration request. Presses and releases are both ignored while GameManager::Pause is
 * set. The touch area's enabled flag is the only lock on firing: CallAction clears it and OnEnable
 * sets it.
 */
#include "ui/custom_button.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "toolkit/extension_method.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"

namespace {

constexpr eng::Color kReleased{1, 1, 1, 1};
constexpr eng::Color kPressed{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void CustomButton::Start() { Spr = eng::Ref<eng::SpriteRenderer>(gameObject().GetComponent<eng::SpriteRenderer>()); }

void CustomButton::OnEnable() {
  if (!IsNotColorChangeAble) tint(kReleased);
  // Showing the object again makes it tappable after CallAction had switched it off.
  if (auto* area = Larkspur::ExtensionMethod::Get2DCollider(gameObject())) area->setEnabled(true);
}

void CustomButton::Update() {
  const auto& input = eng::Engine::current().input();
  if (input.GetMouseButtonDown(0) && !GameManager::Pause) {
    const eng::Vec3 point = Larkspur::PreAction::CameraPostionVector3();
    auto* area = Larkspur::ExtensionMethod::Get2DCollider(gameObject());
    if (!area || area->shape != eng::TouchArea::Shape::Box) return;
    // A disabled area has no bounds, so it takes no taps.
    if (area->enabled() && area->contains(point.xy())) {
      if (!IsNotColorChangeAble) tint(kPressed);
      ClickEvent.Invoke();
      Larkspur::PreSounds::Play(0);
      Larkspur::PreVibration::VibrationType(0, false);
    }
  }
  // The release point is not tested, so a press that slid off the button still loses its grey.
  if (input.GetMouseButtonUp(0) && !GameManager::Pause && !IsNotColorChangeAble) tint(kReleased);
}

void CustomButton::CallAction() {
  // Disabled before the action runs, so an action that enables the area again has the last word.
  if (auto* area = Larkspur::ExtensionMethod::Get2DCollider(gameObject())) area->setEnabled(false);
  if (action) action();
}

// The tint keeps the sprite's alpha, which its owner may be fading.
void CustomButton::tint(eng::Color color) {
  if (auto* sprite = Spr.get()) sprite->color = {color.r, color.g, color.b, sprite->color.a};
}
