#pragma once
// Fades a UI image or a sprite to a target alpha as soon as its object starts.
#include "engine/ref.h"
#include "engine/ui.h"
#include "toolkit/common_variable.h"

namespace eng {
class SpriteRenderer;
}

// Speed is an alpha rate per second on real time and a duration in seconds on game time.
class UI_FaderImage : public Larkspur::CommonVariable {
 public:
  bool UseImage = false;
  eng::Ref<eng::Image> image;
  eng::Ref<eng::SpriteRenderer> spriteimage;
  float FadeAmmount = 1;
  // Runs when a fade without loops ends.
  eng::UIEvent<> EventAtEnd;

  void Start() override;
};
