#pragma once
// A tappable world sprite (not a UI button) with a grey press tint. It fires on the press,
// and only while its box touch area is enabled, so CallAction makes it a one-shot until its
// owner enables the area again.
#include <functional>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace eng {
class SpriteRenderer;
}

class CustomButton : public eng::Component {
 public:
  eng::UIEvent<> ClickEvent;
  eng::Ref<eng::SpriteRenderer> Spr;
  bool IsNotColorChangeAble = false;
  std::function<void()> action;

  // Disables the touch area, then runs `action`.
  void CallAction();

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void tint(eng::Color color);
};
