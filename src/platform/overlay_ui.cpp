/*
 * Builds the shared pieces of overlay windows: a parentless canvas with its drawing order, and a
 * screen-filling dimmer.
 */
#include "platform/overlay_ui.h"

#include "engine/ui.h"

namespace overlay {

eng::GameObject& canvas(const std::string& name, int sortingOrder, bool survivesLoads) {
  auto root = eng::CreateUIObject(name, nullptr);
  root->AddComponent<eng::Canvas>().sortingOrder = sortingOrder;
  if (survivesLoads) root->DontDestroyOnLoad();
  return *root;
}

// Black at 60% opacity, with its aspect left free so it can stretch to the canvas shape.
eng::ImageDef blocker() {
  return {.name = "Blocker", .place = eng::kFullScreen, .color = {0, 0, 0, 0.6f}, .preserveAspect = false};
}

}  // namespace overlay
