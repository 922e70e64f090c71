/*
 * Plays the game at random for a set time and checks promises about it on the way. Each tick first
 * brings the ledger up to date from the screen and the recorded events, then tests the promises,
 * and only then sends input, so a failure describes what earlier frames left behind. Input comes
 * from a rescue, from guide_ playing an order, or from random gestures in hands_; a rescue does
 * not start while a guide is at work. Failures are kept in error_ with the seed, for the caller to
 * print.
 */
#include "app/monkey_player.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/recording_analytics_client.h"
#include "app/screen_lookup.h"
#include "app/ticket_promise.h"
#include "app/two_places.h"
#include "daily/daily_reward_controller.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/main_menu_names.h"
#include "shell/intro_scene.h"
#include "toolkit/game_manager.h"

namespace {

namespace menu = scenes::main_menu_names;

// After a rescue, the chance that the monkey plays an order the way it is meant (the autoplay
// player's way), so payments, doubling and claims get their share of taps; while it does, the
// chance each frame of a gesture of its own instead (about one every four seconds).
constexpr double kGuidedChance = 0.35;
// At 60 frames a second this is 0.004 × 60 = 0.24 gestures a second.
constexpr double kOwnTapWhileGuided = 0.004;
// The chance that a rescue due in a kitchen scene starts there rather than some seconds later.
constexpr double kKitchenRescueChance = 0.1;

// Names are compared whole: a kitchen scene missing here counts as outside, and a rescue due in it
// would start without the roll.
bool inKitchen(const std::string& scene) {
  return scene == "3_Wash Scene" || scene == "4_Cook" || scene == "5_Delivery Scene" || scene == "6_Eating Scene";
}

}  // namespace

// GameRun seeds the engine's generator with the same number; the constant gives the monkey's dice
// a different start.
MonkeyPlayer::MonkeyPlayer(double seconds, std::uint32_t seed, RecordingAnalyticsClient& events)
    : seconds_(seconds), seed_(seed), events_(events), dice_(seed ^ 0x6d6f6e6bu) {}

// The text says promises=ok without looking, so it holds only after tick has returned Done.
std::string MonkeyPlayer::summary() const {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", seconds_);
  return std::string("monkey: seconds=") + seconds + " taps=" + std::to_string(hands_.taps()) + " scenes=" + std::to_string(scenes_) +
         " orders=" + std::to_string(orders_) + " purchases=" + std::to_string(purchases_) + " ads=" + std::to_string(ads_) +
         " promises=ok";
}

// Only records the message; the run ends because callers pass the Failed status on.
MonkeyPlayer::Status MonkeyPlayer::fail(eng::Engine& engine, const std::string& promise) {
  error_ = "monkey: seed=" + std::to_string(seed_) + " at " + twoPlaces(engine.time().realtimeSinceStartup) +
           " s: broken promise: " + promise;
  return Status::Failed;
}

// The monkey's run outlives a request to quit: GameRun withdraws it and play goes on from the
// first scene, without the touches planned for the old one.
void MonkeyPlayer::quitAsked(eng::Engine& engine) {
  hands_.stop(engine);
  engine.LoadScene(0);
}

// The status is dropped here, as GameRun prints error() and sets the exit code itself.
void MonkeyPlayer::exceptionThrown(eng::Engine& engine, const std::string& what) { fail(engine, "no exception: " + what); }

MonkeyPlayer::Status MonkeyPlayer::tick(eng::Engine& engine, double lastFrameWork) {
  now_ = engine.time().realtimeSinceStartup;
  // Waits for the first tick because the constructor runs before the first scene is loaded; the
  // ledger starts from the cash saved by now.
  if (!ledger_) {
    ledger_.emplace(PlayerPrefs::GetInt(pref_keys::TotalCash));
    store_.emplace();
    nextRescueAt_ = now_ + dice_.uniform(20, 45);
  }
  // Both must come before the check: a purchase not yet in the ledger would look like cash gone
  // missing.
  watchScreen(engine);
  readEvents();
  if (auto broken = brokenPromise(engine, lastFrameWork)) return fail(engine, *broken);
  longestFrameWork_ = std::max(longestFrameWork_, lastFrameWork);
  // Tested after the promises, so the last frame is checked too. The small margin absorbs rounding
  // in the clock.
  if (now_ + 1e-9 >= seconds_) {
    eng::log::info("monkey: the longest frame took " + twoPlaces(longestFrameWork_) + " s of work");
    return Status::Done;
  }
  if (rescue(engine) == Status::Failed) return Status::Failed;
  // A gesture of the monkey's own is played to its end before the guide goes on.
  if (guide_ && hands_.idle() && !dice_.chance(kOwnTapWhileGuided)) {
    // A guide that fails is no broken promise: either ending is logged and hands play back to
    // random gestures, with a rescue due in 5 to 20 s.
    if (guide_->tick(engine) != AutoPlayer::Status::Running) {
      eng::log::info("monkey: the order it played is over" + (guide_->error().empty() ? std::string() : " (" + guide_->error() + ")"));
      guide_.reset();
      nextRescueAt_ = now_ + dice_.uniform(5, 20);
    }
    return Status::Running;
  }
  // During a rescue nothing random is planned, but play still runs to deliver what the rescue
  // queued. A guided order also rules out a restart, which would cut it short.
  if (!rescue_.active() && hands_.idle()) hands_.plan(engine, now_, !guide_);
  hands_.play(engine, now_, refusedTap_);
  return Status::Running;
}

// A rescue due in the kitchen is put off nine times in ten, by ten steps' length, and rolled again
// when that has passed.
MonkeyPlayer::Status MonkeyPlayer::rescue(eng::Engine& engine) {
  // An order is long: most rescues wait until the kitchen is left, so some orders get served.
  if (!rescue_.active() && now_ >= nextRescueAt_ && inKitchen(engine.activeSceneName()) && !dice_.chance(kKitchenRescueChance))
    nextRescueAt_ = now_ + MonkeyRescue::kStepSeconds * 10;
  if (guide_) nextRescueAt_ = std::max(nextRescueAt_, now_);
  if (!rescue_.active() && now_ >= nextRescueAt_ && !guide_) {
    // The rescue needs the hands empty, or leftover touches would be played before its own.
    hands_.stop(engine);
    rescue_.start(now_);
  }
  switch (rescue_.step(engine, hands_, now_)) {
    case MonkeyRescue::Outcome::Trying:
      break;
    case MonkeyRescue::Outcome::Reached:
      ++rescues_;
      nextRescueAt_ = now_ + dice_.uniform(20, 45);
      if (dice_.chance(kGuidedChance)) {
        eng::log::info("monkey: plays an order the way it is meant, with a tap of its own now and then");
        // Each guided order gets a seed of its own that still follows from the run's: seed 100 and
        // a count of 3 give 103.
        guide_.emplace(1, seed_ + static_cast<std::uint32_t>(rescues_));
      }
      break;
    case MonkeyRescue::Outcome::Failed:
      return fail(engine, rescue_.failure(engine));
  }
  return Status::Running;
}

// Compares the screen with what the previous tick saw, so a scene, popup or ad that stays for many
// frames counts once.
void MonkeyPlayer::watchScreen(eng::Engine& engine) {
  if (const std::string scene = engine.activeSceneName(); scene != scene_) {
    scene_ = scene;
    ++scenes_;
    if (scene_ == "7_Starting Tutorial" && ledger_) ledger_->introductionOpened(IntroScene::kStartingCash);
  }
  eng::GameObject* buyPopup = engine.Find(menu::kFoodBuyPopup);
  if (!buyPopup) buyPopup = engine.Find(menu::kDressBuyPopup);
  // The price is read only in the tick the popup appears, before a purchase can follow from it.
  if (buyPopup && !buyPopupShown_)
    if (auto price = screen::numberOn(*buyPopup, "txPrice")) ledger_->buyPopupOpened(*price);
  buyPopupShown_ = buyPopup != nullptr;
  const bool ad = screen::shown(engine, "AdCard");
  if (ad && !adShown_) ++ads_;
  adShown_ = ad;
}

void MonkeyPlayer::readEvents() {
  for (const auto& event : events_.takeEvents()) {
    if (event.name.starts_with("Buy_Food_Item_") || event.name.starts_with("Buy_DressUp_Item_")) {
      ++purchases_;
      ledger_->purchased(event.name);
    } else if (event.name == "Scene" && event.param("Number") == "6_Eating Scene" && event.param("Status") == "Completed") {
      ++orders_;
      // The amount owed is not taken from the event but from the preference as it stands when the
      // event is read.
      ledger_->paymentDue(PlayerPrefs::GetInt(pref_keys::TotalCashGiven));
    } else if (event.name == "Unlocked_2X_Reward") {
      ledger_->paymentDoubled();
    } else if (event.name == "DailyReward") {
      int day = 0;
      const std::string text = event.param("Day");
      // Text that does not begin with a number leaves day at 0; "3" asks for the cash of day 3.
      std::from_chars(text.data(), text.data() + text.size(), day);
      ledger_->presentClaimed(Daily_Reward_Controller::cashOf(day));
    }
  }
}

// Returns the first promise found broken, so the order of the checks decides which one is named.
std::optional<std::string> MonkeyPlayer::brokenPromise(eng::Engine& engine, double lastFrameWork) {
  if (lastFrameWork > kLongestFrameWork)
    return "no frame longer than a second of work: a frame of scene '" + engine.activeSceneName() + "' took " +
           twoPlaces(lastFrameWork) + " s";
  if (auto broken = ledger_->check(PlayerPrefs::GetInt(pref_keys::TotalCash))) return broken;
  if (auto broken = store_->check()) return broken;
  if (auto broken = brokenTicketPromise(engine)) return broken;
  if (auto broken = refusedTap_.check(engine)) return broken;
  // Any scale other than 1 counts, not only a stopped clock.
  const bool still = engine.time().timeScale != 1 || GameManager::Pause;
  if (!still || !screen::openPopup(engine).empty() || engine.loadPending()) {
    // -1 means no stretch is being timed. One tick with a popup, a pending load or normal time
    // starts the grace over, so only an unbroken stretch can fail.
    stillTimeSince_ = -1;
  } else if (stillTimeSince_ < 0) {
    stillTimeSince_ = now_;
  } else if (now_ - stillTimeSince_ > kStillTimeGrace) {
    return "time runs whenever no popup is open: in scene '" + engine.activeSceneName() + "' the game-time scale is " +
           twoPlaces(engine.time().timeScale) + (GameManager::Pause ? " and the pause flag is set" : "") + " with no popup open";
  }
  return std::nullopt;
}
