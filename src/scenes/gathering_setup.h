#pragma once
// The gathering popup's content in the main menu: the shelf with one button per food kind
// ("GenerateFood1" for food 0 ...), the count on each, the tray with its eleven spots, the
// pieces' remove controls ("DeleteFood1" ... on the last piece of a kind) and the tick button
// ("tickBtn"), and the order ticket over the popup's screen, which ticks the pieces that have
// landed on the tray. Called in the main-menu builder after the screen controller's popups exist.
#include <vector>

#include "scenes/popup_kit.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace scenes {

struct GatheringControls {
  std::vector<eng::Button*> shelf;      // by food identifier
  std::vector<eng::GameObject*> spots;  // the tray's spots in filling order
};

// `popup`: the ingredient popup ("IngredentPopup_PopUp").
GatheringControls setupGathering(const Popup& popup);

}  // namespace scenes
