#pragma once
// The delivery scene's timing: the dish is carried by the scene's own animation, and 6.2 s
// after entry the eating scene takes over through the loading screen, without any input.

#include "engine/object.h"
#include "engine/sequence.h"

class DeliveryScene : public eng::Component {
 public:
  static constexpr float kSeconds = 6.2f;
  static constexpr const char* kNextScene = "6_Eating Scene";

  void Start() override;

 private:
  // Game seconds: with the scale at 1 it ends in the frame the scene is left.
  static eng::Sequence reportCompleted(float seconds);
};
