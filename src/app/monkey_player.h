#pragma once
// A player that plays like a small child: random pointer input through the same input path as a
// player (mostly on the controls that show, double and triple taps, drags, circles, long
// presses, taps while things move, the back key, now and then the scene flow started again
// without a kill), checking after every frame the promises the game makes: the cash is
// accounted for, the store keeps its promises, the order ticket shows the order while the
// child gathers, washes and cooks, time runs whenever no popup is open, a tap the game cannot
// take yet is answered, no frame takes a second of work, and there is always a way on: now and
// then it stops and tries a short rescue (close what is open, the back key, the home and Play
// buttons), which must reach the main menu with its bars within kRescueSeconds. After a rescue it now and then plays an order
// the autoplay player's way, with gestures of its own in between, so that payments get taps too.
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/cash_ledger.h"
#include "app/refused_tap_promise.h"
#include "app/store_promises.h"
#include "engine/math.h"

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

  static constexpr double kRescueSeconds = 30;
  static constexpr double kLongestFrameWork = 1;
  // Time may stand still this long after the last popup closed (a closing popup's last frame).
  static constexpr double kStillTimeGrace = 1;

 private:
  struct Touch {
    enum class Kind { Down, Move, Up, Back, BackUp, Restart } kind;
    double at;  // run time
    eng::Vec2 point{};
  };

  Status fail(eng::Engine& engine, const std::string& promise);
  std::optional<std::string> brokenPromise(eng::Engine& engine, double lastFrameWork);
  void watchScreen(eng::Engine& engine);
  void readEvents();
  void planGesture(eng::Engine& engine, double now);
  // One step of the rescue every kRescueStepSeconds; true once the menu with its bars is reached.
  bool rescueStep(eng::Engine& engine);
  void play(eng::Engine& engine, double now);
  void releasePointer(eng::Engine& engine);
  std::optional<eng::Vec2> randomControl(eng::Engine& engine);
  eng::Vec2 randomPoint(eng::Engine& engine);
  double uniform(double lo, double hi);
  bool chance(double p);

  double seconds_;
  std::uint32_t seed_;
  RecordingAnalyticsClient& events_;
  std::mt19937 random_;
  std::optional<CashLedger> ledger_;
  std::optional<StorePromises> store_;
  RefusedTapPromise refusedTap_;
  std::optional<AutoPlayer> guide_;  // while it plays an order the way it is meant
  std::deque<Touch> touches_;
  bool held_ = false;
  eng::Vec2 pointer_{};
  std::string scene_;
  bool buyPopupShown_ = false;
  bool adShown_ = false;
  double stillTimeSince_ = -1;
  double nextRescueAt_ = 0;
  double rescueStartedAt_ = -1;
  double nextRescueStepAt_ = 0;
  double lastRestartAt_ = 0;
  int rescueBacks_ = 0;
  std::vector<std::string> rescueTried_;  // what this rescue tapped or pressed, for the message
  double now_ = 0;
  double longestFrameWork_ = 0;
  int taps_ = 0, scenes_ = 0, orders_ = 0, purchases_ = 0, ads_ = 0, rescues_ = 0;
  std::string error_;
};
