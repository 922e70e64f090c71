#pragma once
// The first scene's start-up screen: applies the device settings and marks a fresh install.
#include "engine/object.h"

class StartUpSCreen : public eng::Component {
 public:
  bool NeverSleep = true;
  bool MultiTouch = false;
  int TargetFps = 140;

  void Start() override;
};
