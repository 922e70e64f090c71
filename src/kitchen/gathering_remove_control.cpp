/*
 * Each frame, shows the remove button only while this piece is the newest of its food kind and
 * already lies on the tray, and puts the button on the corner set for the piece's spot.
 */
#include "kitchen/gathering_remove_control.h"

#include "engine/ui.h"
#include "kitchen/gathering_items_spawner.h"

void TrayRemoveControl::Update() {
  auto* button = control.get();
  if (!button) return;
  bool shown = false;
  if (auto* owner = spawner.get(); owner && food >= 0 && food < static_cast<int>(owner->foodHold.size())) {
    const auto& kind = owner->foodHold[food];
    const bool last = !kind.foods.empty() && kind.foods.back().get() == &gameObject();
    shown = last && owner->onTray(gameObject());
    // The last entries of foods and indexoccupired belong together, so this is the piece's own
    // spot.
    if (shown && !kind.indexoccupired.empty()) placeOn(kind.indexoccupired.back());
  }
  if (button->activeSelf() != shown) button->SetActive(shown);
}

void TrayRemoveControl::placeOn(int spot) {
  auto* rect = control ? control->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect || spot < 0 || spot >= static_cast<int>(spotCorners.size())) return;
  rect->anchorMin = rect->anchorMax = rect->pivot = spotCorners[static_cast<std::size_t>(spot)];
}
