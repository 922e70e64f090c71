// The autoplay player in the main menu: the notices and popups that come over it, the order,
// and which errand or order comes next.
#include <string>

#include "app/autoplay.h"
#include "app/screen_lookup.h"
#include "daily/calendar_table.h"
#include "engine/engine.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/main_menu_names.h"

namespace {

using screen::shown;

namespace menu = scenes::main_menu_names;

// The calendar's day card that can be claimed now (its claimable look is shown), if any.
std::string claimableDay(eng::Engine& engine) {
  for (int day = 1; day <= content::kDayCount; ++day) {
    const std::string name = menu::kDayCard + std::to_string(day);
    auto* card = engine.Find(name);
    auto* look = card ? card->findChild(menu::kClaimableLook) : nullptr;
    if (look && look->activeInHierarchy()) return name;
  }
  return {};
}

// How often a menu visit goes on each errand before its order.
constexpr double kShopChance = 0.4;
constexpr double kWardrobeChance = 0.3;

}  // namespace

bool AutoPlayer::presentWaiting(eng::Engine& engine) const {
  if (shown(engine, menu::kCalendarPopup)) return !claimableDay(engine).empty();
  return shown(engine, menu::kCalendarGlow) && calendarVisit_ != sceneVisit_;
}

void AutoPlayer::planMainMenu(eng::Engine& engine) {
  if (menuVisit_ != sceneVisit_) {
    // Nothing is decided before the menu's components have started: until then a fresh
    // install has no tutorial running yet.
    menuVisit_ = sceneVisit_;
    wait(0.5, "the menu to start");
  } else if (planMenuNotices(engine)) {
    // a notice or the calendar first
  } else if (planTutorial(engine)) {
    // the pointer tutorial's next step
  } else if (unlocking_) {
    planWatchAdUnlock(engine);
  } else if (planOrderPopups(engine)) {
    // the order that is open
  } else if (planShopping(engine) || planDressingUp(engine)) {
    // an errand before the next order
  } else if (startWatchAdUnlock(engine)) {
    // a video for a locked food or look
  } else {
    startErrandOrOrder();
  }
}

// The rating, the new food, the calendar and the level's progress come over the menu by themselves.
bool AutoPlayer::planMenuNotices(eng::Engine& engine) {
  if (shown(engine, "RateUs_PopUp")) {
    tap("Close_RateUs", 1);
  } else if (shown(engine, "ItemUnlock_PopUp")) {
    wait(1, "the new food to be seen");
    tap("Close_ItemUnlock", 1);
  } else if (shown(engine, menu::kCalendarPopup)) {
    // The calendar: claim the present that waits, or close it.
    const std::string day = claimableDay(engine);
    if (!day.empty()) {
      wait(0.8, "the presents to be seen");
      tap(day, 1.5);
      ++presents_;
    } else {
      wait(1, "the countdown to be seen");
      tap(menu::kCloseCalendar, 1);
    }
  } else if (shown(engine, menu::kCalendarGlow) && calendarVisit_ != sceneVisit_) {
    calendarVisit_ = sceneVisit_;  // once per visit, in case the glow shows with nothing to claim
    tap(menu::kOpenCalendar, 1);
  } else if (shown(engine, "levelPopup") || PlayerPrefs::GetInt(pref_keys::AllowProgressBar) == 1) {
    wait(0.5, "the served order to be counted");
  } else {
    return false;
  }
  return true;
}

// The order's popups, from the customer's offer to the gathering shelf.
bool AutoPlayer::planOrderPopups(eng::Engine& engine) {
  if (planOffer(engine, vipTried_, 0.3)) {
    // The VIP order starts with a video; when none can be shown the player skips the order.
  } else if (shown(engine, "IngredentPopup_PopUp")) {
    if (shown(engine, "Requirement_PopUp")) {
      wait(1, "the order to be read");
      tap("Close_Requirement", 1);
    } else {
      planGathering(engine);
    }
  } else if (shown(engine, "Requirement_PopUp")) {
    tap("Close_Requirement", 1);
  } else if (shown(engine, "Order_PopUp")) {
    if (!shown(engine, "vipCustumer")) {
      tap("SwitchScene", 1);
    } else if (vipTried_) {
      vipTried_ = false;
      tap("SkipOrder", 1.5);
    } else {
      tap("OpenWatchPopup", 1);
    }
  } else {
    return false;
  }
  return true;
}

// Once a visit each errand may come up; otherwise the next customer.
void AutoPlayer::startErrandOrOrder() {
  if (goesOnErrand(shopVisit_, kShopChance)) {
    buyingFood_ = true;
    wait(0.5, "the menu");
    tap(menu::kOpenShop, 1);
  } else if (goesOnErrand(wardrobeVisit_, kWardrobeChance)) {
    wardrobeTab_ = 0;
    wait(0.5, "the menu");
    tap(menu::kOpenDressUp, 1);
  } else {
    wait(0.5, "the customer");
    tap("Open_Oder", 1);
  }
}
