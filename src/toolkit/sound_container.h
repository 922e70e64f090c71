#pragma once
// A scene's list of sound clips, authored with the game's content; the clip's position is its
// sound number.
#include <memory>
#include <vector>

#include "engine/audio.h"

namespace Larkspur {

struct SoundContainer {
  std::vector<std::shared_ptr<const eng::AudioClip>> AudiosClip;
};

}  // namespace Larkspur
