#include "app/monkey_player.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "app/recording_analytics_client.h"
#include "app/screen_lookup.h"
#include "app/script_runner.h"
#include "app/ticket_promise.h"
#include "daily/daily_reward_controller.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "engine/ui_raycast.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/main_menu_names.h"
#include "shell/intro_scene.h"
#include "toolkit/game_manager.h"

namespace {

namespace menu = scenes::main_menu_names;

constexpr const char* kMainMenu = "2_Main Menu";
constexpr const char* kBars[] = {"MainMenuBar", "Takeoder_Ui", "CashBar_Ui", "ProgressBar_Ui"};
constexpr double kRescueStepSeconds = 0.6;
// The longest of a child's long presses.
constexpr double kLongestPress = 2.8;

// How often a gesture goes where the tutorial's hand points, while it shows.
constexpr double kFollowHandChance = 0.3;
// After a rescue, the chance that the monkey plays an order the way it is meant (the autoplay
// player's way), so payments, doubling and claims get their share of taps; while it does, the
// chance each frame of a gesture of its own instead (about one every four seconds).
constexpr double kGuidedChance = 0.35;
constexpr double kOwnTapWhileGuided = 0.004;
// The chance that a rescue due in a kitchen scene starts there rather than some seconds later.
constexpr double kKitchenRescueChance = 0.1;

bool inKitchen(const std::string& scene) {
  return scene == "3_Wash Scene" || scene == "4_Cook" || scene == "5_Delivery Scene" || scene == "6_Eating Scene";
}

bool isBar(const std::string& name) {
  for (const char* bar : kBars)
    if (name == bar) return true;
  return false;
}

// The popup that is open (showing, opening or closing), if any; the main menu's bars are panels,
// not popups.
std::string openPopup(eng::Engine& engine) {
  if (screen::overlayShown(engine)) return "the ad network's card";
  for (const char* popup : {"ParentalGate", "Privacy_POpUp"})
    if (screen::shown(engine, popup)) return popup;
  for (auto* popup : engine.FindObjectsOfType<eng::PopupAnimator>())
    if (!isBar(popup->gameObject().name)) return popup->gameObject().name;
  return {};
}

bool barsAtRest(eng::Engine& engine) {
  for (const char* name : kBars) {
    auto* bar = engine.Find(name);
    auto* animator = bar ? bar->GetComponent<eng::PopupAnimator>() : nullptr;
    if (!animator || animator->isPlaying() || animator->shownPose() < 0.99f) return false;
  }
  return true;
}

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

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// What a rescue taps, most wanted first: what closes a popup, then the ways on of each scene.
bool closes(const std::string& name) {
  return startsWith(name, "Close") || name == menu::kCloseCalendar || name == "ConsentAgree" || name == "AcceptUs";
}
constexpr const char* kWaysOn[] = {"Home_Btn", "Play", "NextBtn", "btnAllOnce", "Btn_Clamit"};

std::string format(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(double seconds, std::uint32_t seed, RecordingAnalyticsClient& events)
    : seconds_(seconds), seed_(seed), events_(events), random_(seed ^ 0x6d6f6e6bu) {}

double MonkeyPlayer::uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
bool MonkeyPlayer::chance(double p) { return uniform(0, 1) < p; }

std::string MonkeyPlayer::summary() const {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", seconds_);
  return std::string("monkey: seconds=") + seconds + " taps=" + std::to_string(taps_) + " scenes=" + std::to_string(scenes_) +
         " orders=" + std::to_string(orders_) + " purchases=" + std::to_string(purchases_) + " ads=" + std::to_string(ads_) +
         " promises=ok";
}

MonkeyPlayer::Status MonkeyPlayer::fail(eng::Engine& engine, const std::string& promise) {
  error_ = "monkey: seed=" + std::to_string(seed_) + " at " + format(engine.time().realtimeSinceStartup) +
           " s: broken promise: " + promise;
  return Status::Failed;
}

void MonkeyPlayer::quitAsked(eng::Engine& engine) {
  releasePointer(engine);
  touches_.clear();
  engine.LoadScene(0);
}

void MonkeyPlayer::exceptionThrown(eng::Engine& engine, const std::string& what) { fail(engine, "no exception: " + what); }

MonkeyPlayer::Status MonkeyPlayer::tick(eng::Engine& engine, double lastFrameWork) {
  now_ = engine.time().realtimeSinceStartup;
  if (!ledger_) {
    ledger_.emplace(PlayerPrefs::GetInt(pref_keys::TotalCash));
    store_.emplace();
    nextRescueAt_ = now_ + uniform(20, 45);
  }
  watchScreen(engine);
  readEvents();
  if (auto broken = brokenPromise(engine, lastFrameWork)) return fail(engine, *broken);
  longestFrameWork_ = std::max(longestFrameWork_, lastFrameWork);
  if (now_ + 1e-9 >= seconds_) {
    eng::log::info("monkey: the longest frame took " + format(longestFrameWork_) + " s of work");
    return Status::Done;
  }

  // An order is long: most rescues wait until the kitchen is left, so some orders get served.
  if (rescueStartedAt_ < 0 && now_ >= nextRescueAt_ && inKitchen(engine.activeSceneName()) && !chance(kKitchenRescueChance))
    nextRescueAt_ = now_ + kRescueStepSeconds * 10;
  if (guide_) nextRescueAt_ = std::max(nextRescueAt_, now_);
  if (rescueStartedAt_ < 0 && now_ >= nextRescueAt_ && !guide_) {
    releasePointer(engine);
    touches_.clear();
    rescueStartedAt_ = now_;
    nextRescueStepAt_ = now_;
    eng::log::info("monkey: rescue");
    rescueBacks_ = 0;
    rescueTried_.clear();
  }
  if (rescueStartedAt_ >= 0 && touches_.empty() && now_ >= nextRescueStepAt_) {
    nextRescueStepAt_ = now_ + kRescueStepSeconds;
    if (rescueStep(engine)) {
      eng::log::info("monkey: rescued in " + format(now_ - rescueStartedAt_) + " s");
      ++rescues_;
      rescueStartedAt_ = -1;
      nextRescueAt_ = now_ + uniform(20, 45);
      if (chance(kGuidedChance)) {
        eng::log::info("monkey: plays an order the way it is meant, with a tap of its own now and then");
        guide_.emplace(1, seed_ + static_cast<std::uint32_t>(rescues_));
      }
    } else if (now_ - rescueStartedAt_ > kRescueSeconds) {
      const std::string open = openPopup(engine);
      std::string tried;
      for (const auto& what : rescueTried_)
        if (tried.find(what) == std::string::npos) tried += (tried.empty() ? "" : ", ") + what;
      return fail(engine, "there is always a way on: a rescue did not reach the main menu with its bars in " +
                              format(kRescueSeconds) + " s (scene '" + engine.activeSceneName() + "', " +
                              (open.empty() ? std::string("no popup open") : "open: " + open) + ", bars " +
                              (barsAtRest(engine) ? "shown" : "away") + "; tried " + (tried.empty() ? "nothing" : tried) + ")");
    }
  }
  if (guide_ && touches_.empty() && !chance(kOwnTapWhileGuided)) {
    if (guide_->tick(engine) != AutoPlayer::Status::Running) {
      eng::log::info("monkey: the order it played is over" + (guide_->error().empty() ? std::string() : " (" + guide_->error() + ")"));
      guide_.reset();
      nextRescueAt_ = now_ + uniform(5, 20);
    }
    return Status::Running;
  }
  if (rescueStartedAt_ < 0 && touches_.empty()) planGesture(engine, now_);
  play(engine, now_);
  return Status::Running;
}

void MonkeyPlayer::watchScreen(eng::Engine& engine) {
  if (const std::string scene = engine.activeSceneName(); scene != scene_) {
    scene_ = scene;
    ++scenes_;
    if (scene_ == "7_Starting Tutorial" && ledger_) ledger_->introductionOpened(IntroScene::kStartingCash);
  }
  eng::GameObject* buyPopup = engine.Find(menu::kFoodBuyPopup);
  if (!buyPopup) buyPopup = engine.Find(menu::kDressBuyPopup);
  if (buyPopup && !buyPopupShown_)
    if (auto price = screen::numberOn(*buyPopup, "txPrice")) ledger_->buyPopupOpened(*price);
  buyPopupShown_ = buyPopup != nullptr;
  const bool ad = screen::shown(engine, "AdCard");
  if (ad && !adShown_) ++ads_;
  adShown_ = ad;
}

void MonkeyPlayer::readEvents() {
  for (const auto& event : events_.takeEvents()) {
    if (startsWith(event.name, "Buy_Food_Item_") || startsWith(event.name, "Buy_DressUp_Item_")) {
      ++purchases_;
      ledger_->purchased(event.name);
    } else if (event.name == "Scene" && event.param("Number") == "6_Eating Scene" && event.param("Status") == "Completed") {
      ++orders_;
      ledger_->paymentDue(PlayerPrefs::GetInt(pref_keys::TotalCashGiven));
    } else if (event.name == "Unlocked_2X_Reward") {
      ledger_->paymentDoubled();
    } else if (event.name == "DailyReward") {
      int day = 0;
      const std::string text = event.param("Day");
      std::from_chars(text.data(), text.data() + text.size(), day);
      ledger_->presentClaimed(Daily_Reward_Controller::cashOf(day));
    }
  }
}

std::optional<std::string> MonkeyPlayer::brokenPromise(eng::Engine& engine, double lastFrameWork) {
  if (lastFrameWork > kLongestFrameWork)
    return "no frame longer than a second of work: a frame of scene '" + engine.activeSceneName() + "' took " +
           format(lastFrameWork) + " s";
  if (auto broken = ledger_->check(PlayerPrefs::GetInt(pref_keys::TotalCash))) return broken;
  if (auto broken = store_->check()) return broken;
  if (auto broken = brokenTicketPromise(engine)) return broken;
  if (auto broken = refusedTap_.check(engine)) return broken;
  const bool still = engine.time().timeScale != 1 || GameManager::Pause;
  if (!still || !openPopup(engine).empty() || engine.loadPending()) {
    stillTimeSince_ = -1;
  } else if (stillTimeSince_ < 0) {
    stillTimeSince_ = now_;
  } else if (now_ - stillTimeSince_ > kStillTimeGrace) {
    return "time runs whenever no popup is open: in scene '" + engine.activeSceneName() + "' the game-time scale is " +
           format(engine.time().timeScale) + (GameManager::Pause ? " and the pause flag is set" : "") + " with no popup open";
  }
  return std::nullopt;
}

bool MonkeyPlayer::rescueStep(eng::Engine& engine) {
  auto tapAt = [this](eng::Vec2 point, const std::string& what) {
    rescueTried_.push_back(what);
    touches_.push_back({Touch::Kind::Down, now_, point});
    touches_.push_back({Touch::Kind::Up, now_ + 0.05, point});
  };
  const bool overlay = screen::overlayShown(engine);
  if (!overlay && engine.activeSceneName() == kMainMenu && !engine.loadPending() && openPopup(engine).empty() &&
      barsAtRest(engine))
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
  if (rescueBacks_++ % 3 == 0) {
    rescueTried_.push_back("the back key");
    touches_.push_back({Touch::Kind::Back, now_});
  }
  return false;
}

std::optional<eng::Vec2> MonkeyPlayer::randomControl(eng::Engine& engine) {
  std::vector<eng::Vec2> points;
  // Buttons that wait too: a child taps them, and they must answer.
  for (auto* control : engine.FindObjectsOfType<eng::Selectable>())
    if (control->enabled() && (control->interactable || dynamic_cast<eng::Button*>(control)))
      if (auto point = ScriptRunner::screenPointOf(control->gameObject()); point && screen::tappableAt(engine, *point))
        points.push_back(*point);
  for (auto* area : engine.FindObjectsOfType<eng::TouchArea>())
    if (area->enabled())
      if (auto point = ScriptRunner::screenPointOf(area->gameObject());
          point && point->x >= 0 && point->y >= 0 && point->x <= engine.screenSize.x && point->y <= engine.screenSize.y)
        points.push_back(*point);
  if (points.empty()) return std::nullopt;
  return points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(random_)];
}

eng::Vec2 MonkeyPlayer::randomPoint(eng::Engine& engine) {
  return {static_cast<float>(uniform(0, engine.screenSize.x)), static_cast<float>(uniform(0, engine.screenSize.y))};
}

void MonkeyPlayer::planGesture(eng::Engine& engine, double now) {
  // Things that move draw taps: a child taps during every transition and popup animation.
  bool moving = engine.loadPending() || !openPopup(engine).empty();
  for (auto* popup : engine.FindObjectsOfType<eng::PopupAnimator>()) moving = moving || popup->isPlaying();
  double at = now + (chance(moving ? 0.6 : 0.25) ? 0 : uniform(0.05, 0.8));
  const auto target = [&] {
    // Now and then a child does what the tutorial's hand shows.
    if (auto hand = screen::shownHand(engine); hand && chance(kFollowHandChance)) return hand->point;
    if (chance(0.8))
      if (auto control = randomControl(engine)) return *control;
    return randomPoint(engine);
  };
  auto tap = [&](eng::Vec2 point) {
    touches_.push_back({Touch::Kind::Down, at, point});
    at += uniform(0.02, 0.12);
    touches_.push_back({Touch::Kind::Up, at, point});
  };
  const double kind = uniform(0, 1);
  const float scale = engine.screenSize.x / 1080.f;
  if (kind < 0.45) {
    tap(target());
  } else if (kind < 0.65) {  // a double or triple tap, 20 to 300 ms between the taps
    const eng::Vec2 point = target();
    const int taps = chance(0.6) ? 2 : 3;
    for (int i = 0; i < taps; ++i) {
      if (i > 0) at += uniform(0.02, 0.3);
      tap(point);
    }
  } else if (kind < 0.74) {  // a drag
    const eng::Vec2 from = target(), to = randomPoint(engine);
    const int moves = static_cast<int>(uniform(6, 20));
    const double seconds = uniform(0.2, 1.0);
    touches_.push_back({Touch::Kind::Down, at, from});
    for (int i = 1; i <= moves; ++i) {
      const float t = static_cast<float>(i) / moves;
      touches_.push_back({Touch::Kind::Move, at + seconds * t, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
    }
    touches_.push_back({Touch::Kind::Up, at + seconds, to});
  } else if (kind < 0.83) {  // circles around a control
    const eng::Vec2 centre = target();
    const float radius = static_cast<float>(uniform(40, 250)) * scale;
    const double turns = uniform(1, 8), seconds = turns * uniform(0.5, 1.2);
    const int moves = static_cast<int>(turns * 20);
    touches_.push_back({Touch::Kind::Down, at, {centre.x + radius, centre.y}});
    for (int i = 1; i <= moves; ++i) {
      const double angle = 2 * std::numbers::pi * turns * i / moves;
      touches_.push_back({Touch::Kind::Move, at + seconds * i / moves,
                          {centre.x + radius * static_cast<float>(std::cos(angle)), centre.y + radius * static_cast<float>(std::sin(angle))}});
    }
    touches_.push_back({Touch::Kind::Up, at + seconds, touches_.back().point});
  } else if (kind < 0.9) {  // a long press
    const eng::Vec2 point = target();
    touches_.push_back({Touch::Kind::Down, at, point});
    touches_.push_back({Touch::Kind::Up, at + uniform(0.8, kLongestPress), point});
  } else if (kind < 0.94) {
    touches_.push_back({Touch::Kind::Back, at});
  } else if (kind < 0.945 && now - lastRestartAt_ > 60 && !guide_) {
    lastRestartAt_ = now;
    touches_.push_back({Touch::Kind::Restart, at});
  } else {
    tap(randomPoint(engine));
  }
}

void MonkeyPlayer::releasePointer(eng::Engine& engine) {
  if (held_) engine.input().pointerUp(pointer_);
  held_ = false;
}

// At most one pointer event a frame, as a real pointer gives them.
void MonkeyPlayer::play(eng::Engine& engine, double now) {
  if (touches_.empty() || touches_.front().at > now) return;
  const Touch touch = touches_.front();
  touches_.pop_front();
  auto& input = engine.input();
  switch (touch.kind) {
    case Touch::Kind::Down: {
      if (held_) input.pointerUp(pointer_);
      pointer_ = touch.point;
      held_ = true;
      ++taps_;
      input.pointerDown(pointer_);
      // Each touch in the log, so a seed's run can be followed to its broken promise.
      auto* target = eng::pickPointerTarget(pointer_, eng::RaycastUI(engine, pointer_)).object.get();
      refusedTap_.pressed(target);
      eng::log::info("monkey: touch at " + format(pointer_.x) + "," + format(pointer_.y) + " on " +
                     (target ? "'" + target->name + "'" : std::string("nothing")));
      break;
    }
    case Touch::Kind::Move:
      pointer_ = touch.point;
      if (held_) input.pointerMove(pointer_);
      break;
    case Touch::Kind::Up:
      pointer_ = touch.point;
      if (held_) input.pointerUp(pointer_);
      held_ = false;
      break;
    case Touch::Kind::Back:
      eng::log::info("monkey: back key");
      // Pressed in this frame, let go in the next.
      input.keyDown(eng::Key::Escape);
      touches_.push_front({Touch::Kind::BackUp, now});
      break;
    case Touch::Kind::BackUp:
      input.keyUp(eng::Key::Escape);
      break;
    case Touch::Kind::Restart:
      eng::log::info("monkey: the scene flow starts again");
      releasePointer(engine);
      touches_.clear();
      engine.LoadScene(0);
      break;
  }
}
