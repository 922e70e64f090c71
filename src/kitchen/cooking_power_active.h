#pragma once
// A power button with a counter of stored powers. Nothing in the game grants powers or gives the
// button its actions, so it shows 0 and pressing it does nothing visible.
#include <functional>

#include "engine/object.h"

namespace eng {
class Button;
class Label;
class Slider;
}  // namespace eng

class PowerActive : public eng::Component {
 public:
  eng::Ref<eng::Slider> Bar;
  float MaxWaitTime = 0;
  eng::Ref<eng::Button> PowerInterButton;
  std::function<void()> StartACtion;
  std::function<void()> EndAction;
  int TotalPower = 0;
  eng::Ref<eng::Label> TotalPowertx;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ReActive();
  void StartPower();
  void OffBAr();

 private:
  void showPowers();
};
