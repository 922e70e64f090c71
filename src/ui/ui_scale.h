#pragma once
// Pulses its object's scale between its starting scale and NewScaleVector as soon as it starts.
#include "engine/math.h"
#include "toolkit/common_variable.h"

// Speed is a scale rate per second; Local and Loop do not apply.
class UI_Scale : public Larkspur::CommonVariable {
 public:
  eng::Vec3 NewScaleVector{1.1f, 1.1f, 1.1f};

  void Start() override;
};
