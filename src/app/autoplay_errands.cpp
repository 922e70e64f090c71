// The autoplay player's errands between orders: shopping, dressing up, and unlocking a food or
// a look with a video.
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/screen_lookup.h"
#include "engine/engine.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/dress_up_setup.h"
#include "scenes/main_menu_names.h"
#include "unlocks/food_table.h"

namespace {

using screen::shown;

namespace menu = scenes::main_menu_names;

constexpr double kBuyLookChance = 0.5;  // on a wardrobe tab whose look for cash the player can pay

// The food of the shop's grid that is for sale (its price badge shows) at the lowest price the
// cash pays, if any.
std::optional<int> cheapestFoodFor(eng::Engine& engine, int cash) {
  std::optional<int> cheapest;
  int lowest = 0;
  for (int food = 0; food < content::kFoodCount; ++food) {
    auto* card = engine.Find(menu::kShopGridItem + std::to_string(food));
    auto* badge = card ? card->findChild(menu::kPriceBadge) : nullptr;
    const auto price = badge && badge->activeSelf() ? screen::numberOn(*badge, "Text") : std::nullopt;
    if (price && *price <= cash && (!cheapest || *price < lowest)) {
      cheapest = food;
      lowest = *price;
    }
  }
  return cheapest;
}

std::string lookOption(int tab, int option) { return menu::kChoice[tab] + std::to_string(option); }

// A wardrobe option's lock veil that shows, if any.
eng::GameObject* shownVeil(eng::Engine& engine, int tab, int option) {
  auto* button = engine.Find(lookOption(tab, option));
  if (!button) return nullptr;
  for (const char* veil : {menu::kPriceLock, menu::kWatchAdLock, menu::kDayLock})
    if (auto* found = button->findChild(veil); found && found->activeSelf()) return found;
  return nullptr;
}

}  // namespace

bool AutoPlayer::goesOnErrand(int& decidedVisit, double p) {
  if (decidedVisit == sceneVisit_ || PlayerPrefs::GetInt(pref_keys::tutorialsetup) == 1) return false;
  decidedVisit = sceneVisit_;
  return chance(p);
}

bool AutoPlayer::startWatchAdUnlock(eng::Engine&) {
  if (!goesOnErrand(unlockVisit_, 0.3)) return false;
  unlocking_ = true;
  unlockAsked_ = false;
  unlockTab_ = chance(0.5) ? 0 : pick(1, 4);
  if (unlockTab_ == 0) {
    tap(menu::kOpenShop, 1);
  } else {
    tap(menu::kOpenDressUp, 1);
    tap(menu::kOpenTab + std::to_string(unlockTab_), 1);
  }
  return true;
}

// Steps through whatever of the unlock is on screen; the ad card itself is the overlay's.
void AutoPlayer::planWatchAdUnlock(eng::Engine& engine) {
  const auto lockShown = [&engine](const std::string& card, const char* lock) {
    auto* object = engine.Find(card);
    auto* overlay = object ? object->findChild(lock) : nullptr;
    return overlay && overlay->activeInHierarchy();
  };
  if (shown(engine, "errorpopup")) {
    wait(0.3, "the ad error to close");
  } else if (shown(engine, "watchgpopup")) {
    if (unlockAsked_) {
      tap("CloseWatchPopup", 1);
    } else {
      unlockAsked_ = true;
      wait(1, "the offer to be read");
      tap("WatchAd", 0.5);
    }
  } else if (shown(engine, menu::kItemInfoPopup)) {
    if (!unlockAsked_ && shown(engine, menu::kBtnWatchAd)) {
      tap(menu::kBtnWatchAd, 1);
    } else {
      unlockAsked_ = true;
      tap(menu::kCloseItemInfo, 1);
    }
  } else if (unlockTab_ == 0 && shown(engine, menu::kShopPopup)) {
    std::vector<std::string> locked;
    for (int food = 0; food < content::kFoodCount; ++food)
      if (const std::string card = menu::kShopGridItem + std::to_string(food); lockShown(card, menu::kWatchAdBadge))
        locked.push_back(card);
    if (unlockAsked_ || locked.empty()) {
      unlocking_ = false;
      tap(menu::kCloseShop, 1);
    } else {
      tapInSight(engine, locked[pick(0, static_cast<int>(locked.size()) - 1)], 1);
    }
  } else if (unlockTab_ > 0 && shown(engine, menu::kDressUpPopup)) {
    const std::string option = menu::kChoice[unlockTab_ - 1] + std::string("3");
    if (!unlockAsked_ && lockShown(option, menu::kWatchAdLock)) {
      tap(option, 1);  // the lock lies over the option and takes the tap
    } else {
      // An open option is tried on (it may have been open already); then the wardrobe closes.
      if (!lockShown(option, menu::kWatchAdLock)) tap(option, 1);
      unlocking_ = false;
      tap(menu::kCloseDressUp, 1);
    }
  } else {
    unlocking_ = false;  // something else came over the menu: the usual plan takes it from here
    wait(0.5, "the menu");
  }
}

// In the shop: the cheapest food the cash pays for, through its card, the information popup's
// buy button and the buy popup; then the shop closes. Whatever is left open after a step that
// missed is closed.
bool AutoPlayer::planShopping(eng::Engine& engine) {
  if (shown(engine, menu::kFoodErrorPopup)) {
    wait(0.5, "the shop's error popup to close");
  } else if (shown(engine, menu::kFoodBuyPopup)) {
    tap(menu::kBuyCancel, 1);
  } else if (shown(engine, menu::kItemInfoPopup)) {
    tap(menu::kCloseItemInfo, 1);
  } else if (shown(engine, menu::kShopPopup)) {
    const auto food = buyingFood_ ? cheapestFoodFor(engine, PlayerPrefs::GetInt(pref_keys::TotalCash)) : std::nullopt;
    buyingFood_ = false;
    if (food) {
      wait(0.8, "the foods to be seen");
      tapInSight(engine, menu::kShopGridItem + std::to_string(*food), 1);
      tap(menu::kBtnBuy, 1);
      tap(menu::kBuyConfirm, 1.2);
    } else {
      wait(0.8, "the foods to be seen");
      tap(menu::kCloseShop, 1);
    }
  } else {
    return false;
  }
  return true;
}

// In the wardrobe, tab by tab: now and then the look for cash when the cash pays for it, then one
// of the looks the player may wear; then the wardrobe closes.
bool AutoPlayer::planDressingUp(eng::Engine& engine) {
  if (shown(engine, menu::kDressErrorPopup)) {
    wait(0.5, "the wardrobe's error popup to close");
  } else if (shown(engine, menu::kDressBuyPopup)) {
    tap(menu::kBuyCancel, 1);
  } else if (shown(engine, menu::kDressUpPopup)) {
    if (wardrobeTab_ >= scenes::kDressUpTabs) {
      tap(menu::kCloseDressUp, 1);
      return true;
    }
    const int tab = wardrobeTab_++;
    tap(menu::kOpenTab + std::to_string(tab + 1), 1);
    std::vector<int> wearable;
    for (int option = 1; option <= scenes::kDressUpOptions; ++option)
      if (!shownVeil(engine, tab, option)) wearable.push_back(option);
    auto* priceVeil = shownVeil(engine, tab, 2);
    const auto price = priceVeil && priceVeil->name == menu::kPriceLock ? screen::numberOn(*priceVeil, "Text") : std::nullopt;
    if (price && *price <= PlayerPrefs::GetInt(pref_keys::TotalCash) && chance(kBuyLookChance)) {
      tapObject(*priceVeil, 1);
      tap(menu::kBuyConfirm, 1);
      wearable.push_back(2);
    }
    tap(lookOption(tab, wearable[pick(0, static_cast<int>(wearable.size()) - 1)]), 0.8);
  } else {
    return false;
  }
  return true;
}
