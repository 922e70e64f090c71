#pragma once
// The dress-up room. In the main menu: the wardrobe popup with a tab per outfit tab (dress,
// hair, hat, stall table), the outfits of each, a preview of the keeper, and the locks of the
// outfits that are not every player's. In the other scenes with the keeper or the table: only
// the chosen looks.
#include <array>
#include <vector>

#include "scenes/scene_kit.h"
#include "unlocks/outfit_table.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng
class DressUpManager;
class PriceBaseLock;

namespace scenes {

inline constexpr int kDressUpTabs = content::kOutfitTabCount;

// One option of one tab. The lock overlay lies over the option's button and takes its taps
// while it shows; an owned option has none. By how the outfit is unlocked:
//   cash   price lock: the overlay is a button that opens the dress-up buy popup
//   video  watch-ad lock ("Cloth<p>"): the overlay is a button for the ad offer, shown
//          (locked) until the watch-ad lock decides
//   day    day-gated: the overlay shows "Day N", shown until the day-gated lock decides; its
//          button only answers that it is locked
struct DressUpOption {
  eng::Button& button;
  eng::GameObject* lockOverlay;
  eng::Button* lockButton;  // options 2 to 4: the overlay's button, icon and text
  eng::GameObject* lockIcon = nullptr;
  eng::Label* lockText = nullptr;
};

struct DressUpItems {
  DressUpManager& manager;
  PriceBaseLock& priceLocks;
  std::array<std::vector<DressUpOption>, kDressUpTabs> options;  // [tab][option - 1]
};

// The main menu's wardrobe in `panel`, the dress-up popup's panel; the keeper in the scene
// wears what the preview shows.
DressUpItems setupDressUp(eng::GameObject& canvas, eng::GameObject& panel, const Keeper& keeper);

// Another scene's keeper and/or stall tables (either may be absent) show the chosen looks.
void wearChosenLooks(const Keeper* keeper, const LookOptions* tables);
// The four stall tables at one place, option 1 shown.
LookOptions makeTables(eng::Vec2 position, float width, int sortingOrder);

}  // namespace scenes
