#pragma once
// The kitchen scenes reach their sound sources by number, to fade them and to loop them.
#include <vector>

#include "engine/object.h"

namespace eng {
class AudioSource;
}

// Sound number `i` of the scene's sound manager, or nullptr with one error line.
eng::AudioSource* SceneSound(int i);

// Marks the scene's looping sounds (water, pouring, timer ticks, frying, flame, scrubbing) as
// looping. The sound manager builds its sources when it starts, so this waits for the first
// frame after every Start has run, then switches itself off.
class LoopingSounds : public eng::Component {
 public:
  std::vector<int> Numbers;

  void Update() override;
};
