#pragma once
// The dress-up room. In the main menu: the wardrobe popup with its four tabs (dress, hair, hat,
// stall table), four options each, a preview of the keeper, and the locks of options 2 to 4.
// In the other scenes with the keeper or the table: only the chosen looks.
#include <array>
#include <vector>

#include "scenes/scene_kit.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng
class DressUpManager;
class PriceBaseLock;

namespace scenes {

inline constexpr int kDressUpTabs = 4;  // dress, hair, hat, table, in this order

// One option of one tab. The lock overlay lies over the option's button and takes its taps
// while it shows; option 1 has none.
//   option 2  price lock: the overlay is a button that opens the dress-up buy popup
//   option 3  watch-ad lock (keys "Cloth0" ... "Cloth3" by tab): the overlay is a button for
//             the ad offer, shown (locked) until the watch-ad lock decides
//   option 4  day-gated (clothes item = tab, days 6 ... 9): the overlay shows "Day N", shown
//             until the day-gated lock decides; its button only answers that it is locked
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

inline constexpr std::array<int, kDressUpTabs> kDressUpDays{6, 7, 8, 9};
// What each tab's button shows.
inline constexpr std::array<const char*, kDressUpTabs> kDressUpTabIcons{"icon_dress", "icon_hair", "icon_hat", "icon_table"};

// The main menu's wardrobe in `panel`, the dress-up popup's panel; the keeper in the scene
// wears what the preview shows.
DressUpItems setupDressUp(eng::GameObject& canvas, eng::GameObject& panel, const Keeper& keeper);

// Another scene's keeper and/or stall tables (either may be absent) show the chosen looks.
void wearChosenLooks(const Keeper* keeper, const LookOptions* tables);
// The four stall tables at one place, option 1 shown.
LookOptions makeTables(eng::Vec2 position, float width, int sortingOrder);

}  // namespace scenes
