/*
 * Fills the basin in one sequence and then unlocks the washing handle. Start makes the handle
 * untouchable; an accepted tap starts fillBasin, whose two tweens run one after the other, and
 * basinFull then turns the lever back, closes the stream and shows the handle's hint and bar.
 */
#include "kitchen/washing_on_water_tap.h"

#include "engine/finished.h"
#include "engine/node_tweens.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "kitchen/washing_handle.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"

using Larkspur::PreSounds;

// The handle waits until the basin is full.
void OnWaterTap::Start() { eng::SetTouchable(RotatorObject.get(), false); }

void OnWaterTap::OnPointerDown(const eng::PointerEvent&) {
  if (GameManager::Pause) return;
  PreSounds::Play(15);
  Larkspur::PreVibration::VibrationType(1, false);
  if (auto* hint = TapObjcet.get()) hint->SetActive(false);
  if (auto* lever = Handles.get()) eng::DOLocalRotate(*lever, {0, 0, -40}, 0.12f);
  eng::SetTouchable(&gameObject(), false);  // the tap works once
  // fillBasin dereferences both layers without a test of its own, so both must be set before it
  // starts.
  if (WatertappLayer && WaterLayer) StartCoroutine(fillBasin());
}

// The stream reaches down, the water rises, then the scrubber's turn comes.
eng::Sequence OnWaterTap::fillBasin() {
  // Each co_await holds until its tween has finished, so the water starts to rise after 0.13 and
  // basinFull follows 2 later.
  co_await eng::Finished(eng::DOScaleY(*WatertappLayer, 1, 0.13f));
  co_await eng::Finished(eng::DOScale(*WaterLayer, 1, 2));
  basinFull();
}

void OnWaterTap::basinFull() {
  PreSounds::Stop(6);
  if (auto* lever = Handles.get()) eng::DOLocalRotate(*lever, {0, 0, 0}, 0.1f);
  if (auto* stream = WatertappLayer.get()) eng::DOScaleY(*stream, 0, 0.05f);
  auto* handleObject = RotatorObject.get();
  eng::SetTouchable(handleObject, true);
  // The hint and the bar are reached through the component, so without a WashingHandle there is
  // nothing more to show.
  auto* handle = handleObject ? handleObject->GetComponent<WashingHandle>() : nullptr;
  if (!handle) return;
  if (auto* hint = handle->Roatator.get()) hint->SetActive(true);
  if (auto* bar = handle->Bar.get()) {
    bar->gameObject().SetActive(true);
    eng::DOPunchScale(bar->gameObject(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
  }
}
