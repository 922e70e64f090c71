#include "kitchen/gathering_remove_control.h"

#include "kitchen/gathering_items_spawner.h"

void TrayRemoveControl::Update() {
  auto* button = control.get();
  if (!button) return;
  bool shown = false;
  if (auto* owner = spawner.get(); owner && food >= 0 && food < static_cast<int>(owner->foodHold.size())) {
    const auto& pieces = owner->foodHold[food].foods;
    const bool last = !pieces.empty() && pieces.back().get() == &gameObject();
    shown = last && owner->onTray(gameObject());
  }
  if (button->activeSelf() != shown) button->SetActive(shown);
}
