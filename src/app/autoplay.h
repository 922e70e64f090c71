#pragma once
// A player that plays whole orders through the same pointer input as a child: it looks at what
// is on screen (which objects are shown, what the order asks for) and taps, holds and turns
// the objects by name. It never calls the game's operations. It watches ads as a child would:
// it agrees to the consent form, waits for an ad's close button (for a rewarded ad, for the
// end of its countdown too) and taps it. On a fresh install it follows the pointer tutorial,
// tapping what the tutorial's hand points at until the tutorial ends. Now and then, before an
// order, it goes shopping: it buys the cheapest food its cash pays for, or dresses the cook and
// the stall in the wardrobe, buying a look when the cash allows.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "app/script.h"
#include "app/script_runner.h"

namespace eng {
class Engine;
class GameObject;
}

class AutoPlayer {
 public:
  enum class Status { Running, Done, Failed };

  AutoPlayer(int orders, std::uint32_t seed);

  // Called before every frame.
  Status tick(eng::Engine& engine);
  const std::string& error() const { return error_; }
  // "autoplay: orders=N cash=C level=L reviews=R foods=F looks=D,H,H,T guided=G presents=P" (F:
  // entries in "foodlist"; looks: the chosen dress, hair, hat and table; G: the pointer
  // tutorial's steps the player followed by tapping what their hand pointed at)
  std::string summary() const;

  // A scene that has not changed for this long (real seconds) means the player is stuck.
  static constexpr double kStuckSeconds = 120;
  // The player looks at the tutorial's hand this often (real seconds), taps once it has stayed
  // on a control it can tap for a few looks, and plays on without the tutorial when it finds
  // nothing to tap for this many looks in a row, or a tap leaves the same hand showing this
  // many times.
  static constexpr double kHandLookSeconds = 0.1;
  static constexpr int kHandSteadyLooks = 3;
  static constexpr int kHandPatienceLooks = 50;
  static constexpr int kHandTapsPerStep = 3;

 private:
  struct Step {
    std::string what;                         // for the stuck message
    std::function<bool(eng::Engine&)> run;    // one frame of the step; true when it is over
  };

  void plan(eng::Engine& engine);
  void planStartingTutorial(eng::Engine& engine);
  void planMainMenu(eng::Engine& engine);
  // Each says true when it planned the next steps.
  bool planMenuNotices(eng::Engine& engine);
  bool planOrderPopups(eng::Engine& engine);
  void startErrandOrOrder();
  // While the pointer tutorial runs: the next tap on what its hand points at. Says true while it
  // has the screen, false once the tutorial has ended or the player gave up on it.
  bool planTutorial(eng::Engine& engine);
  void giveUpTutorial(const std::string& why);
  // The errands between orders; each plans its steps and says true while it has the screen.
  bool planShopping(eng::Engine& engine);
  bool planDressingUp(eng::Engine& engine);
  // Whether this menu visit goes on the errand: decided once per visit, never in the tutorial.
  bool goesOnErrand(int& decidedVisit, double p);
  void planGathering(eng::Engine& engine);
  void planWashing(eng::Engine& engine);
  void planCooking(eng::Engine& engine);
  void planSpices(eng::Engine& engine);
  void planTrayPieces(eng::Engine& engine);
  void planEating(eng::Engine& engine);
  // Now and then, once a menu visit: a locked food of the shop or wardrobe option 3 of one tab
  // unlocked with a video, then the popups closed again.
  bool startWatchAdUnlock(eng::Engine& engine);
  void planWatchAdUnlock(eng::Engine& engine);
  // An offer of a video, or its error popup, when one shows: says true when it planned a step.
  bool planOffer(eng::Engine& engine, bool& tried, double afterWatch);
  // What the ad network or the consent step draws over any scene comes first.
  void planOverlay(eng::Engine& engine);

  void act(std::string what, std::vector<script::Command> commands);
  void tap(const std::string& object, double thenWait = 0.6);
  void tapObject(eng::GameObject& object, double thenWait);
  // A press and a release at the point `where` gives on the press frame; nothing when it is empty.
  void tapAt(std::string what, std::function<std::optional<eng::Vec2>()> where, double thenWait);
  // A tap on `name`; in a list that scrolls, a drag first brings it into the list's window when
  // it lies outside, as a child would.
  void tapInSight(eng::Engine& engine, const std::string& name, double thenWait);
  void wait(double seconds, std::string what = "time to pass");
  void waitUntil(std::string what, std::function<bool(eng::Engine&)> until, double timeout = 0);
  bool chance(double p);
  // A calendar present can be claimed, or the calendar button glows for one.
  bool presentWaiting(eng::Engine& engine) const;
  int pick(int lo, int hi);  // inclusive

  int ordersWanted_;
  std::mt19937 random_;
  std::deque<Step> steps_;
  std::string missed_;    // a control this frame's step could not find
  std::string lastMiss_;  // for the stuck message
  std::string scene_;
  double sceneSince_ = 0;
  int sceneVisit_ = 0;  // counts scene loads, so per-scene plans know when they are fresh
  int menuVisit_ = -1;  // the menu visit whose start the player has waited out
  int phase_ = 0;       // progress through the current scene's plan
  bool vipTried_ = false;
  bool doubleTried_ = false;  // the eating scene's offer to double the cash, once per visit
  bool onOverlay_ = false;    // an ad card or the consent form is up
  int served_ = 0;  // orders whose cash the player claimed
  int presents_ = 0;  // calendar days the player claimed
  int calendarVisit_ = -1;  // the menu visit in which the player opened the calendar itself
  int unlockVisit_ = -1;    // the menu visit in which the player thought of a watch-ad unlock
  int unlockTab_ = 0;       // 0: a food of the shop; 1 to 4: that wardrobe tab
  bool unlocking_ = false;
  bool unlockAsked_ = false;  // the video was asked for (or there was nothing to unlock)
  int shopVisit_ = -1;      // the menu visit in which the player decided whether to shop
  bool buyingFood_ = false; // in the shop to buy a food (closes it otherwise)
  int wardrobeVisit_ = -1;  // the same for the wardrobe
  int wardrobeTab_ = 0;     // the next wardrobe tab to dress from, counted from 0
  int guided_ = 0;                // tutorial steps followed by tapping their hand
  bool tutorialGivenUp_ = false;
  int handLooks_ = 0;             // looks at the tutorial's hand since the last tap on it
  int handSteady_ = 0;            // looks in a row that found it on the same tappable point
  std::optional<eng::Vec2> handPoint_;
  int handStep_ = -1;             // the step whose hand was tapped last, until it moves on
  int handTaps_ = 0;              // taps on that step's hand
  std::string error_;
};
