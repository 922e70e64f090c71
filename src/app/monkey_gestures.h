#pragma once
// A small child's hands: gestures planned as timed touches (mostly on the controls that show,
// double and triple taps, drags, circles, long presses, taps while things move, the back key,
// now and then the scene flow started again without a kill), played through the same input path
// as a player's, at most one pointer event a frame.
#include <deque>
#include <optional>

#include "engine/math.h"

namespace eng {
class Engine;
}
class Dice;
class RefusedTapPromise;

class MonkeyGestures {
 public:
  explicit MonkeyGestures(Dice& dice) : dice_(dice) {}

  // No touch is waiting to be played.
  bool idle() const { return touches_.empty(); }
  // Plans the next gesture from `now` (a restart of the scene flow only when `mayRestart`).
  void plan(eng::Engine& engine, double now, bool mayRestart);
  // A short tap at `point`, and the back key pressed, from `now`.
  void tapAt(eng::Vec2 point, double now);
  void pressBack(double now);
  // Plays the touch that is due, if any; a press tells `refused` what it landed on.
  void play(eng::Engine& engine, double now, RefusedTapPromise& refused);
  // Lets go of the pointer and forgets what was planned.
  void stop(eng::Engine& engine);
  int taps() const { return taps_; }

 private:
  struct Touch {
    enum class Kind { Down, Move, Up, Back, BackUp, Restart } kind;
    double at;  // run time
    eng::Vec2 point{};
  };

  std::optional<eng::Vec2> randomControl(eng::Engine& engine);
  eng::Vec2 randomPoint(eng::Engine& engine);
  void release(eng::Engine& engine);

  Dice& dice_;
  std::deque<Touch> touches_;
  bool held_ = false;
  eng::Vec2 pointer_{};
  double lastRestartAt_ = 0;
  int taps_ = 0;
};
