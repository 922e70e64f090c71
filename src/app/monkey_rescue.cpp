#include "app/monkey_rescue.h"

#include <optional>
#include <string_view>

#include "app/monkey_gestures.h"
#include "app/screen_lookup.h"
#include "app/script_runner.h"
#include "app/two_places.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "engine/ui_raycast.h"
#include "scenes/main_menu_names.h"

namespace {

namespace menu = scenes::main_menu_names;

constexpr const char* kMainMenu = "2_Main Menu";

// Where a press reaches the object itself (or a part of it) and it takes the press, if anywhere.
std::optional<eng::Vec2> reachablePoint(eng::Engine& engine, eng::GameObject& object) {
  const auto point = ScriptRunner::screenPointOf(object);
  if (!point || point->x < 0 || point->y < 0 || point->x > engine.screenSize.x || point->y > engine.screenSize.y)
    return std::nullopt;
  if (auto* control = object.GetComponent<eng::Selectable>(); control && (!control->enabled() || !control->interactable))
    return std::nullopt;
  if (auto* area = object.GetComponent<eng::TouchArea>(); area && !area->enabled()) return std::nullopt;
  for (auto* hit = eng::pickPointerTarget(*point, eng::RaycastUI(engine, *point)).object.get(); hit; hit = hit->parent())
    if (hit == &object) return point;
  return std::nullopt;
}

// What a rescue taps, most wanted first: what closes a popup, then the ways on of each scene.
bool closes(const std::string& name) {
  return name.starts_with("Close") || name == menu::kCloseCalendar || name == "ConsentAgree" || name == "AcceptUs";
}
constexpr const char* kWaysOn[] = {"Home_Btn", "Play", "NextBtn", "btnAllOnce", "Btn_Clamit"};

}  // namespace

void MonkeyRescue::start(double now) {
  startedAt_ = now;
  nextStepAt_ = now;
  backs_ = 0;
  tried_.clear();
  eng::log::info("monkey: rescue");
}

MonkeyRescue::Outcome MonkeyRescue::step(eng::Engine& engine, MonkeyGestures& hands, double now) {
  if (!active() || !hands.idle() || now < nextStepAt_) return Outcome::Trying;
  nextStepAt_ = now + kStepSeconds;
  if (tryStep(engine, hands, now)) {
    eng::log::info("monkey: rescued in " + twoPlaces(now - startedAt_) + " s");
    startedAt_ = -1;
    return Outcome::Reached;
  }
  return now - startedAt_ > kSeconds ? Outcome::Failed : Outcome::Trying;
}

std::string MonkeyRescue::failure(eng::Engine& engine) const {
  const std::string open = screen::openPopup(engine);
  std::string tried;
  for (const auto& what : tried_)
    if (tried.find(what) == std::string::npos) tried += (tried.empty() ? "" : ", ") + what;
  return "there is always a way on: a rescue did not reach the main menu with its bars in " + twoPlaces(kSeconds) +
         " s (scene '" + engine.activeSceneName() + "', " + (open.empty() ? std::string("no popup open") : "open: " + open) +
         ", bars " + (screen::barsAtRest(engine) ? "shown" : "away") + "; tried " + (tried.empty() ? "nothing" : tried) + ")";
}

bool MonkeyRescue::tryStep(eng::Engine& engine, MonkeyGestures& hands, double now) {
  auto tapAt = [&](eng::Vec2 point, const std::string& what) {
    tried_.push_back(what);
    hands.tapAt(point, now);
  };
  const bool overlay = screen::overlayShown(engine);
  if (!overlay && engine.activeSceneName() == kMainMenu && !engine.loadPending() && screen::openPopup(engine).empty() &&
      screen::barsAtRest(engine))
    return true;
  if (engine.loadPending()) return false;
  // A grown-up check asked over an ad card covers the card's close button.
  if (auto* gate = engine.Find("CloseParentalGate"))
    if (auto point = reachablePoint(engine, *gate)) {
      tapAt(*point, "CloseParentalGate");
      return false;
    }
  if (auto* close = engine.Find("CloseAd"); close && screen::countdownOver(engine))
    if (auto point = ScriptRunner::screenPointOf(*close)) {
      tapAt(*point, "CloseAd");
      return false;
    }
  if (overlay && !screen::shown(engine, "ConsentForm")) return false;  // the card's close button is still to come
  std::vector<eng::GameObject*> closers;
  for (auto* button : engine.FindObjectsOfType<eng::Selectable>())
    if (closes(button->gameObject().name)) closers.push_back(&button->gameObject());
  // The last closer in tree order is the one drawn on top.
  for (auto it = closers.rbegin(); it != closers.rend(); ++it)
    if (auto point = reachablePoint(engine, **it)) {
      tapAt(*point, (*it)->name);
      return false;
    }
  for (const char* name : kWaysOn)
    if (auto* way = engine.Find(name))
      if (auto point = reachablePoint(engine, *way)) {
        tapAt(*point, name);
        return false;
      }
  // The device's back key, now and then: it may open the exit popup, which the next steps close.
  if (backs_++ % 3 == 0) {
    tried_.push_back("the back key");
    hands.pressBack(now);
  }
  return false;
}
