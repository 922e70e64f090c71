#pragma once
// The gathering popup's content in the main menu: the shelf with one button per food kind
// ("GenerateFood1" for food 0 ...), the count on each, the tray with its eleven spots, the
// pieces' remove controls ("DeleteFood1" ... on the last piece of a kind) and the tick button
// ("tickBtn"). Called in the main-menu builder after the screen controller's popups exist.
#include <vector>

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace scenes {

struct GatheringControls {
  std::vector<eng::Button*> shelf;      // by food identifier
  std::vector<eng::GameObject*> spots;  // the tray's spots in filling order
};

// `panel`: the panel of the ingredient popup ("IngredentPopup_PopUp").
GatheringControls setupGathering(eng::GameObject& panel);

}  // namespace scenes
