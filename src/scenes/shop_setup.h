#pragma once
// The main menu's food shop: every food in two item lists (the shop popup's grid and its
// shelf, two views of the same foods), each food a button with its ItemInfos record, its lock
// component and its badges; the item information popup with its four action buttons, the
// buy popup and the not-enough-cash popup. Call after the screen controller's and the progress
// bar's set-ups: it fills the controller's popups and hands the level locks to the progress bar.
#include <vector>

namespace eng {
class Button;
class GameObject;
}  // namespace eng
class ItemInfoManager;
class ItemInfos;
class ProgressManager;

namespace scenes {

// One food button of one list. The badges the food does not use are nullptr:
//   owned    every food                        (ItemInfos::OwnedState)
//   price, level                               foods sold for cash (their StateLock's badges)
//   watchAd  foods unlocked by a video         (ItemInfos::WatchadState; shown = locked)
//   dayLock  the calendar's foods: the lock overlay with "Day N" that the day-gated lock shows or hides
struct ShopItem {
  int food;
  eng::GameObject& object;  // carries the record and, for cash foods, the StateLock
  eng::Button& button;
  ItemInfos& record;
  eng::GameObject& owned;
  eng::GameObject* price;
  eng::GameObject* level;
  eng::GameObject* watchAd;
  eng::GameObject* dayLock;
};

// What the shop built, for the features that lock and unlock its foods. `grid` holds the
// records of ItemInfoManager::itemDetail, `shelf` those of itemDetail2.
struct ShopItems {
  ItemInfoManager& manager;
  std::vector<ShopItem> grid;   // by food identifier
  std::vector<ShopItem> shelf;  // by food identifier
  eng::GameObject& btnWatchAd;  // the information popup's watch-ad button
  eng::GameObject& btnBuy;      // the information popup's buy button
  eng::GameObject& buyConfirm;  // the buy popup's confirm button
};

// The one food a fresh player's cash buys, the first purchase the tutorial leads to.
inline constexpr int kFirstPurchase = 8;

// `shopPanel` and `infoPanel` are the panels of the shop and item information popups.
ShopItems setupShop(eng::GameObject& canvas, eng::GameObject& shopPanel, eng::GameObject& infoPanel,
                    ProgressManager& progress);

}  // namespace scenes
