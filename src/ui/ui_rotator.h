#pragma once
// Turns its object without end as soon as it starts.
#include "engine/math.h"
#include "toolkit/common_variable.h"

// Speed is in degrees per second. With Loop the turn swings back and forth, otherwise each
// cycle turns by RotationAngle once more.
class UI_Rotator : public Larkspur::CommonVariable {
 public:
  eng::Vec3 RotationAngle{0, 0, 1};

  void Start() override;
};
