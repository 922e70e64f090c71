#include "app/autoplay.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_lookup.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/dress_up_setup.h"
#include "scenes/food_catalogue.h"
#include "scenes/main_menu_names.h"

namespace {

using screen::countdownOver;
using screen::overlayShown;
using screen::shownHand;
using screen::shown;
using screen::tappableAt;
using screen::touchable;

// Stored lists may name any number: the next one up must not overflow.
std::string foodButton(const char* prefix, int food) { return prefix + std::to_string(static_cast<long long>(food) + 1); }

namespace menu = scenes::main_menu_names;

// The calendar's day card that can be claimed now (its claimable look is shown), if any.
std::string claimableDay(eng::Engine& engine) {
  for (int day = 1; day <= 10; ++day) {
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
constexpr double kBuyLookChance = 0.5;  // on a wardrobe tab whose look for cash the player can pay

// The food of the shop's grid that is for sale (its price badge shows) at the lowest price the
// cash pays, if any.
std::optional<int> cheapestFoodFor(eng::Engine& engine, int cash) {
  std::optional<int> cheapest;
  int lowest = 0;
  for (int food = 0; food < scenes::kFoodKinds; ++food) {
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

AutoPlayer::AutoPlayer(int orders, std::uint32_t seed) : ordersWanted_(orders), random_(seed ^ 0x5eed5eedu) {}

bool AutoPlayer::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
int AutoPlayer::pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

std::string AutoPlayer::summary() const {
  return "autoplay: orders=" + std::to_string(served_) + " cash=" + std::to_string(PlayerPrefs::GetInt(pref_keys::TotalCash)) +
         " level=" + std::to_string(PlayerPrefs::GetInt(pref_keys::ProgreesLevel)) +
         " reviews=" + std::to_string(PlayerPrefs::GetReviewList(pref_keys::listofreview).size()) +
         " foods=" + std::to_string(PlayerPrefs::GetIntList(pref_keys::foodlist).size()) + " looks=" +
         std::to_string(PlayerPrefs::GetInt("Item1")) + "," + std::to_string(PlayerPrefs::GetInt("Item2")) + "," +
         std::to_string(PlayerPrefs::GetInt("Item3")) + "," + std::to_string(PlayerPrefs::GetInt("Item4")) +
         " guided=" + std::to_string(guided_) + " presents=" + std::to_string(presents_);
}

// ---- steps ----

void AutoPlayer::act(std::string what, std::vector<script::Command> commands) {
  std::vector<script::Line> lines;
  for (auto& command : commands) lines.push_back({0, what, std::move(command)});
  auto runner = std::make_shared<ScriptRunner>(std::move(lines), nullptr);
  steps_.push_back({what, [this, runner](eng::Engine& engine) {
                      auto status = runner->tick(engine);
                      // A control that is not there (yet) is no failure: look again and re-plan.
                      if (status == ScriptRunner::Status::Failed) missed_ = runner->error();
                      return status != ScriptRunner::Status::Running;
                    }});
}

void AutoPlayer::wait(double seconds, std::string what) {
  act(std::move(what), {script::Wait{seconds}});
}

void AutoPlayer::tap(const std::string& object, double thenWait) {
  act("tapping " + object, {script::Tap{object}});
  if (thenWait > 0) wait(thenWait, "after tapping " + object);
}

void AutoPlayer::tapObject(eng::GameObject& object, double thenWait) {
  tapAt(object.name, [target = eng::Ref<eng::GameObject>(&object)]() -> std::optional<eng::Vec2> {
    auto* o = target.get();
    return o ? ScriptRunner::screenPointOf(*o) : std::nullopt;  // gone meanwhile: nothing to tap
  }, thenWait);
}

void AutoPlayer::tapAt(std::string what, std::function<std::optional<eng::Vec2>()> where, double thenWait) {
  auto frame = std::make_shared<int>(0);
  auto point = std::make_shared<eng::Vec2>();
  steps_.push_back({"tapping " + what, [where = std::move(where), frame, point](eng::Engine& engine) {
                      if ((*frame)++ == 0) {
                        auto at = where();
                        if (!at) return true;
                        *point = *at;
                        engine.input().pointerDown(*point);
                        return false;
                      }
                      engine.input().pointerUp(*point);
                      return true;
                    }});
  if (thenWait > 0) wait(thenWait, "after tapping " + what);
}

void AutoPlayer::waitUntil(std::string what, std::function<bool(eng::Engine&)> until, double timeout) {
  auto started = std::make_shared<double>(-1);
  steps_.push_back({"waiting for " + what, [until = std::move(until), started, timeout](eng::Engine& engine) {
                      const double now = engine.time().realtimeSinceStartup;
                      if (*started < 0) *started = now;
                      return until(engine) || (timeout > 0 && now - *started >= timeout);
                    }});
}

// ---- the frame ----

bool AutoPlayer::presentWaiting(eng::Engine& engine) const {
  if (shown(engine, menu::kCalendarPopup)) return !claimableDay(engine).empty();
  return shown(engine, menu::kCalendarGlow) && calendarVisit_ != sceneVisit_;
}

AutoPlayer::Status AutoPlayer::tick(eng::Engine& engine) {
  const double now = engine.time().realtimeSinceStartup;
  const std::string scene = engine.activeSceneName();
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = now;
    ++sceneVisit_;
    steps_.clear();
    phase_ = 0;
    if (scene_ != "2_Main Menu") vipTried_ = false;
    doubleTried_ = false;
    // A finger still down from the last scene (the scrubber) comes off the screen first.
    auto& input = engine.input();
    if (input.GetMouseButton(0)) input.pointerUp(input.mousePosition());
  }
  if (now - sceneSince_ > kStuckSeconds) {
    error_ = "autoplay: stuck in scene '" + scene_ + "' for " + std::to_string(static_cast<int>(kStuckSeconds)) +
             " s, " + (steps_.empty() ? std::string("with nothing left to do") : steps_.front().what) +
             (lastMiss_.empty() ? "" : " (last miss: " + lastMiss_ + ")");
    return Status::Failed;
  }
  // Served orders are the player's own claims (a stored total may be anything); each is counted
  // once the main menu's progress bar has taken it.
  // A present of the calendar is claimed before the player leaves; the menu opens the calendar
  // in its first frames.
  if (scene_ == "2_Main Menu" && served_ >= ordersWanted_ && PlayerPrefs::GetInt(pref_keys::AllowProgressBar) == 0 &&
      !shown(engine, "levelPopup") && !shown(engine, "ItemUnlock_PopUp") && now - sceneSince_ >= 1 &&
      !presentWaiting(engine))
    return Status::Done;
  if (const bool overlay = overlayShown(engine); overlay != onOverlay_) {
    // What was planned for the scene beneath starts afresh once the overlay has gone.
    onOverlay_ = overlay;
    steps_.clear();
    auto& input = engine.input();
    if (input.GetMouseButton(0)) input.pointerUp(input.mousePosition());
  }
  if (steps_.empty()) onOverlay_ ? planOverlay(engine) : plan(engine);
  if (steps_.empty()) return Status::Running;
  auto step = steps_.front();  // a copy: running it may plan new steps
  const bool over = step.run(engine);
  if (!missed_.empty()) {
    lastMiss_ = std::move(missed_);
    missed_.clear();
    steps_.clear();
    return Status::Running;
  }
  if (over && !steps_.empty()) steps_.pop_front();
  return Status::Running;
}

void AutoPlayer::plan(eng::Engine& engine) {
  if (scene_ == "7_Starting Tutorial") planStartingTutorial(engine);
  else if (scene_ == "2_Main Menu") planMainMenu(engine);
  else if (scene_ == "3_Wash Scene") planWashing(engine);
  else if (scene_ == "4_Cook") planCooking(engine);
  else if (scene_ == "6_Eating Scene") planEating(engine);
  else wait(0.5, "the next scene");  // start-up, loading screen, delivery: nothing to touch
}

void AutoPlayer::planOverlay(eng::Engine& engine) {
  if (shown(engine, "ConsentForm")) {
    wait(1.5, "the consent form to be read");
    tap("ConsentAgree", 0.5);
    return;
  }
  waitUntil("the ad's close button", [](eng::Engine& e) {
    return !shown(e, "AdCard") || (shown(e, "CloseAd") && countdownOver(e));
  });
  tap("CloseAd", 0.5);
}

// The introduction: read each message, then Next.
void AutoPlayer::planStartingTutorial(eng::Engine&) {
  waitUntil("the Next button", [](eng::Engine& e) { return shown(e, "NextBtn"); });
  wait(2.5, "the message to be read");
  tap("NextBtn", 0.5);
}

void AutoPlayer::planMainMenu(eng::Engine& engine) {
  if (menuVisit_ != sceneVisit_) {
    // Nothing is decided before the menu's components have started: until then a fresh
    // install has no tutorial running yet.
    menuVisit_ = sceneVisit_;
    wait(0.5, "the menu to start");
  } else if (shown(engine, "RateUs_PopUp")) {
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
  } else if (planTutorial(engine)) {
    // the pointer tutorial's next step
  } else if (unlocking_) {
    planWatchAdUnlock(engine);
  } else if (shown(engine, "errorpopup")) {
    wait(0.3, "the ad error to close");
  } else if (shown(engine, "watchgpopup")) {
    // The VIP order starts with a video; when none can be shown the player skips the order.
    if (!vipTried_) {
      vipTried_ = true;
      tap("WatchAd", 0.3);
    } else {
      tap("CloseWatchPopup", 1);
    }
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
    if (shown(engine, "vipCustumer")) {
      if (vipTried_) {
        vipTried_ = false;
        tap("SkipOrder", 1.5);
      } else {
        tap("OpenWatchPopup", 1);
      }
    } else {
      tap("SwitchScene", 1);
    }
  } else if (planShopping(engine) || planDressingUp(engine)) {
    // an errand before the next order
  } else if (startWatchAdUnlock(engine)) {
    // a video for a locked food or look
  } else if (goesOnErrand(shopVisit_, kShopChance)) {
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

// The hand may point at a control that is still coming (a popup opening, a piece flying to the
// tray): the player looks again until the hand has stayed on something it can tap. A tapped step
// was followed once another step's hand shows or the tutorial has ended.
bool AutoPlayer::planTutorial(eng::Engine& engine) {
  if (tutorialGivenUp_) return false;
  const bool running = PlayerPrefs::GetInt(pref_keys::tutorialsetup) == 1;
  const auto hand = running ? shownHand(engine) : std::nullopt;
  if (handStep_ >= 0 && (!running || (hand && hand->step != handStep_))) {
    ++guided_;
    handStep_ = -1;
  }
  if (!running) return false;
  if (++handLooks_ > kHandPatienceLooks) {
    giveUpTutorial((hand ? "the tutorial's pointer " + std::to_string(hand->step) + " pointed at nothing to tap"
                         : std::string("no tutorial pointer showed")) +
                   " for " + std::to_string(static_cast<int>(kHandPatienceLooks * kHandLookSeconds)) + " s");
    return false;
  }
  const bool tappable = hand && tappableAt(engine, hand->point);
  handSteady_ = tappable && handPoint_ == hand->point ? handSteady_ + 1 : 0;
  handPoint_ = tappable ? std::optional<eng::Vec2>(hand->point) : std::nullopt;
  if (handSteady_ < kHandSteadyLooks) {
    wait(kHandLookSeconds, "the tutorial's hand");
    return true;
  }
  handTaps_ = hand->step == handStep_ ? handTaps_ + 1 : 1;
  handStep_ = hand->step;
  if (handTaps_ > kHandTapsPerStep) {
    giveUpTutorial("tapping what the tutorial's pointer " + std::to_string(hand->step) + " points at did not move it on");
    return false;
  }
  handLooks_ = handSteady_ = 0;
  handPoint_.reset();
  const eng::Vec2 point = hand->point;
  tapAt("the tutorial's pointer " + std::to_string(hand->step), [point] { return std::optional<eng::Vec2>(point); }, 1);
  return true;
}

void AutoPlayer::giveUpTutorial(const std::string& why) {
  tutorialGivenUp_ = true;
  eng::log::info("autoplay: " + why + "; playing on without the tutorial");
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
    for (int food = 0; food < scenes::kFoodKinds; ++food)
      if (const std::string card = menu::kShopGridItem + std::to_string(food); lockShown(card, menu::kWatchAdBadge))
        locked.push_back(card);
    if (unlockAsked_ || locked.empty()) {
      unlocking_ = false;
      tap(menu::kCloseShop, 1);
    } else {
      tap(locked[pick(0, static_cast<int>(locked.size()) - 1)], 1);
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

bool AutoPlayer::goesOnErrand(int& decidedVisit, double p) {
  if (decidedVisit == sceneVisit_ || PlayerPrefs::GetInt(pref_keys::tutorialsetup) == 1) return false;
  decidedVisit = sceneVisit_;
  return chance(p);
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
      tap(menu::kShopGridItem + std::to_string(*food), 1);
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

void AutoPlayer::planGathering(eng::Engine& engine) {
  const auto unlocked = PlayerPrefs::GetIntList(pref_keys::foodlist);
  if (PlayerPrefs::GetInt(pref_keys::tutorialsetup) == 1) {
    // The pointer tutorial ends when a food goes onto the tray and comes off again.
    const int food = unlocked.empty() ? 0 : unlocked.front();
    tap(foodButton("GenerateFood", food), 1.6);  // the piece lands on the tray first
    tap(foodButton("DeleteFood", food), 1.0);
    return;
  }
  if (phase_ > 0 && phase_++ < 20) {
    wait(0.5, "the washing scene");
    return;
  }
  phase_ = 1;  // and gather again if the washing scene has not come after 10 s
  // Mostly the foods the customer asked for (as far as the shelf has them), now and then one
  // that was not asked for.
  std::vector<int> picks;
  for (int food : PlayerPrefs::GetIntList(pref_keys::ChoiceList))
    if (shown(engine, foodButton("GenerateFood", food)) && chance(0.85)) picks.insert(picks.end(), pick(1, 2), food);
  if (chance(0.25) && !unlocked.empty()) picks.push_back(unlocked[pick(0, static_cast<int>(unlocked.size()) - 1)]);
  while (picks.size() < 3 && !unlocked.empty()) picks.push_back(unlocked[pick(0, static_cast<int>(unlocked.size()) - 1)]);
  for (int food : picks)
    if (shown(engine, foodButton("GenerateFood", food))) tap(foodButton("GenerateFood", food), 0.5);
  wait(1.5, "the pieces to land on the tray");
  tap("tickBtn", 1);
}

void AutoPlayer::planWashing(eng::Engine&) {
  switch (phase_) {
    case 0:
      waitUntil("the tap", [](eng::Engine& e) { return shown(e, "Tap"); });
      tap("Tap", 0.5);
      phase_ = 1;
      break;
    case 1:
      waitUntil("the scrubber", [](eng::Engine& e) { return touchable(e, "RotatorObject"); }, 10);
      phase_ = 2;
      break;
    default:
      // Round and round, either way, until the washing bar is full and the cooking scene comes.
      act("turning the scrubber",
          {script::DragCircle{"RotatorObject", 120, static_cast<float>(chance(0.5) ? 6 : 7), 6}, script::Release{}});
      wait(2, "the washing bar");
      break;
  }
}

void AutoPlayer::planCooking(eng::Engine& engine) {
  switch (phase_) {
    case 0:
      waitUntil("the stove knob", [](eng::Engine& e) { return touchable(e, "Btn"); }, 10);
      tap("Btn", 1);
      phase_ = 1;
      break;
    case 1:
      act("pouring oil", {script::Press{"Glass Bottle Oil"}, script::Wait{2.5}, script::Release{}});
      waitUntil("the spice bottle", [](eng::Engine& e) { return touchable(e, "Spiece Bottle"); }, 3);
      phase_ = 2;
      break;
    case 2: {
      if (!touchable(engine, "Spiece Bottle")) {  // not enough oil yet: pour on
        phase_ = 1;
        plan(engine);
        return;
      }
      const int wanted = PlayerPrefs::GetInt(pref_keys::SpiceLevel);
      const int shakes = chance(0.75) && wanted >= 1 && wanted <= 3 ? wanted : pick(1, 3);
      for (int i = 0; i < shakes; ++i) tap("Spiece Bottle", 0.8);
      if (shakes < 3) tap("TickBtn", 1);
      waitUntil("the tray of pieces", [](eng::Engine& e) {
        auto* tray = e.Find("Tray");
        return tray && std::any_of(tray->children().begin(), tray->children().end(),
                                   [](auto& c) { return c->activeSelf() && c->tag == "food"; });
      }, 4);
      phase_ = 3;
      break;
    }
    case 3: {
      auto* tray = engine.Find("Tray");
      eng::GameObject* piece = nullptr;
      if (tray)
        for (auto& child : tray->children())
          if (child->activeSelf() && child->tag == "food") {
            piece = child.get();
            break;
          }
      if (piece) {
        tapObject(*piece, 0.4);
        break;
      }
      phase_ = 4;
      waitUntil("the serve button", [](eng::Engine& e) {
        auto* button = e.Find("Btn_Delever");
        auto* rect = button ? button->GetComponent<eng::RectTransform>() : nullptr;
        return rect && rect->anchoredPosition().y >= 399;
      }, 12);
      break;
    }
    case 4:
      // The buttons rise with an elastic swing past their place; a tap while they swing can
      // be released beside the button (at a browser's slower frames more often than not).
      wait(0.8, "the serve button to settle");
      phase_ = 5;
      break;
    case 5:
      tap("Btn_Delever", 1);
      phase_ = 6;
      break;
    default:
      wait(0.5, "the delivery scene");
      break;
  }
}

void AutoPlayer::planEating(eng::Engine& engine) {
  switch (phase_) {
    case 0:
      wait(3.5, "the customer to be ready");
      phase_ = chance(0.5) ? 1 : 2;
      break;
    case 1:  // one bite by hand first
      if (shown(engine, "Food")) tap("Food", 2.6);
      phase_ = 2;
      break;
    case 2:
      if (shown(engine, "btnAllOnce")) tap("btnAllOnce", 1);
      waitUntil("the claim button", [](eng::Engine& e) { return shown(e, "Btn_Clamit"); }, 30);
      phase_ = 3;
      break;
    case 3:
      if (shown(engine, "errorpopup")) {
        wait(0.3, "the ad error to close");
      } else if (shown(engine, "watchgpopup")) {
        // Now and then the player doubles the cash with a video; without one it just claims.
        if (!doubleTried_) {
          doubleTried_ = true;
          tap("WatchAd", 0.5);
        } else {
          tap("CloseWatchPopup", 1);
        }
      } else if (shown(engine, "Btn_Clamit")) {
        if (!doubleTried_ && shown(engine, "Btn_Doubleit") && chance(0.3)) {
          tap("Btn_Doubleit", 1);
          return;
        }
        tap("Btn_Clamit", 1);
        ++served_;
        phase_ = 4;
      } else if (doubleTried_) {
        ++served_;  // the video doubled the cash and took the buttons away
        phase_ = 4;
      } else if (shown(engine, "Food")) {
        tap("Food", 2.6);  // the all-at-once button was not there: eat piece by piece
      } else {
        wait(0.5, "the review");
      }
      break;
    default:
      wait(0.5, "the main menu");
      break;
  }
}
