#pragma once
// The look of one day button of the daily-reward calendar: not yet come, claimable, or
// collected. It sits on the button's own object and switches the button with the look, so only
// a claimable day takes a tap.
#include "engine/object.h"
#include "engine/ref.h"

class Reward_State : public eng::Component {
 public:
  eng::Ref<eng::GameObject> InActive;   // the day has not come yet
  eng::Ref<eng::GameObject> Active;     // it can be claimed now
  eng::Ref<eng::GameObject> Collected;  // it was claimed

  // Each shows its look alone; only Active_state leaves the button enabled.
  void InActive_state();
  void Active_state();
  void Collected_state();

 private:
  void show(const eng::Ref<eng::GameObject>& look, bool buttonOn);
};
