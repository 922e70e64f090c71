#pragma once
// A player that plays like a small child (monkey_gestures.h), checking after every frame the
// promises the game makes: the cash is accounted for, the store keeps its promises, the order
// ticket shows the order while the child gathers, washes and cooks, time runs whenever no popup
// is open, a tap the game cannot take yet is answered, no frame takes a second of work, and
// there is always a way on (monkey_rescue.h). After a rescue it now and then plays an order the
// autoplay player's way, with gestures of its own in between, so that payments get taps too.
#include <cstdint>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/cash_ledger.h"
#include "app/dice.h"
#include "app/monkey_gestures.h"
#include "app/monkey_rescue.h"
#include "app/refused_tap_promise.h"
#include "app/store_promises.h"

namespace eng {
class Engine;
}
class RecordingAnalyticsClient;

class MonkeyPlayer {
 public:
  enum class Status { Running, Done, Failed };

  // Plays for `seconds` of the run's time; `events` reports this run's analytics events.
  MonkeyPlayer(double seconds, std::uint32_t seed, RecordingAnalyticsClient& events);

  // Called before every frame with the wall time the last frame's work took.
  Status tick(eng::Engine& engine, double lastFrameWork);
  // The game asked to quit: the monkey plays it as the next launch, without a kill.
  void quitAsked(eng::Engine& engine);
  // What the game threw in a frame: a broken promise too.
  void exceptionThrown(eng::Engine& engine, const std::string& what);

  // "monkey: seed=N at T s: broken promise: ..."
  const std::string& error() const { return error_; }
  // "monkey: seconds=S taps=T scenes=N orders=O purchases=P ads=A promises=ok"
  std::string summary() const;

  static constexpr double kLongestFrameWork = 1;
  // Time may stand still this long after the last popup closed (a closing popup's last frame).
  static constexpr double kStillTimeGrace = 1;

 private:
  Status fail(eng::Engine& engine, const std::string& promise);
  std::optional<std::string> brokenPromise(eng::Engine& engine, double lastFrameWork);
  void watchScreen(eng::Engine& engine);
  void readEvents();
  // Starts a rescue when one is due and steps it; Failed when it did not reach the menu in time.
  Status rescue(eng::Engine& engine);

  double seconds_;
  std::uint32_t seed_;
  RecordingAnalyticsClient& events_;
  Dice dice_;
  MonkeyGestures hands_{dice_};
  MonkeyRescue rescue_;
  std::optional<CashLedger> ledger_;
  std::optional<StorePromises> store_;
  RefusedTapPromise refusedTap_;
  std::optional<AutoPlayer> guide_;  // while it plays an order the way it is meant
  std::string scene_;
  bool buyPopupShown_ = false;
  bool adShown_ = false;
  double stillTimeSince_ = -1;
  double nextRescueAt_ = 0;
  double now_ = 0;
  double longestFrameWork_ = 0;
  int scenes_ = 0, orders_ = 0, purchases_ = 0, ads_ = 0, rescues_ = 0;
  std::string error_;
};
