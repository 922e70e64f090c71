#pragma once
// One per scene that plays sounds: turns the scene's clip list into numbered audio sources
// under its own object. PreSounds always plays through the most recently woken manager.
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "toolkit/sound_container.h"

namespace Larkspur {

class SoundManager : public eng::Component {
 public:
  static inline eng::Ref<SoundManager> instance;

  // Set when the scene fills Sounds itself; nothing is built then.
  bool HandleMenual = false;
  std::shared_ptr<const SoundContainer> Soundhandle;
  std::vector<eng::Ref<eng::AudioSource>> Sounds;

  void Awake() override;
  // Built at start, once every component of the scene has woken.
  void Start() override;
  // Bound by scenes; plays nothing.
  void PlayParticles() {}
};

}  // namespace Larkspur
