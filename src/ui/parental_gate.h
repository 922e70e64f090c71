#pragma once
// A small grown-up check before anything that leaves the game (the store's rating page, the
// privacy page), as stores ask of games for children: press and hold a button for three
// seconds. Passing runs the action once; closing the gate, or a scene change, runs nothing.
// Drawn over everything in the current scene; the hold counts real time, so it works while a
// popup has stopped the game.
#include <functional>

#include "engine/object.h"
#include "engine/ui.h"

class ParentalGate : public eng::Component {
 public:
  static constexpr float kHoldSeconds = 3;
  // On by default; the ad settings may switch it off (then Ask runs the action at once).
  static inline bool enabled = true;

  // Opens the gate (replacing one that is open) and runs `onPassed` once it is passed.
  static void Ask(std::function<void()> onPassed);

  void Update() override;
  bool moving() const override { return held_ > 0; }
  void Close();

 private:
  std::function<void()> onPassed_;
  eng::Ref<eng::Button> hold_;
  eng::Ref<eng::Image> progress_;
  float held_ = 0;
};
