// The autoplay player in the kitchen and at the table: gathering, washing, cooking, eating.
#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/screen_lookup.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

namespace {

using screen::shown;
using screen::touchable;

// Stored lists may name any number: the next one up must not overflow.
std::string foodButton(const char* prefix, int food) { return prefix + std::to_string(static_cast<long long>(food) + 1); }

}  // namespace

void AutoPlayer::planGathering(eng::Engine& engine) {
  const auto unlocked = PlayerPrefs::GetIntList(pref_keys::foodlist);
  if (PlayerPrefs::GetInt(pref_keys::tutorialsetup) == 1) {
    // The pointer tutorial ends when a food goes onto the tray and comes off again.
    const int food = unlocked.empty() ? 0 : unlocked.front();
    tapInSight(engine, foodButton("GenerateFood", food), 1.6);  // the piece lands on the tray first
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
    if (shown(engine, foodButton("GenerateFood", food))) tapInSight(engine, foodButton("GenerateFood", food), 0.5);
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
    case 2:
      planSpices(engine);
      break;
    case 3:
      planTrayPieces(engine);
      break;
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

// Enough oil makes the spice bottle touchable; the player shakes about what the order asks.
void AutoPlayer::planSpices(eng::Engine& engine) {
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
}

// Each piece on the tray goes into the pan by a tap; then the serve button comes up.
void AutoPlayer::planTrayPieces(eng::Engine& engine) {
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
    return;
  }
  phase_ = 4;
  waitUntil("the serve button", [](eng::Engine& e) {
    auto* button = e.Find("Btn_Delever");
    auto* rect = button ? button->GetComponent<eng::RectTransform>() : nullptr;
    return rect && rect->anchoredPosition().y >= 399;
  }, 12);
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
      if (planOffer(engine, doubleTried_, 0.5)) {
        // Now and then the player doubles the cash with a video; without one it just claims.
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
