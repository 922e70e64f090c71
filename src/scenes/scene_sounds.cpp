/*
 * Turns the fixed list of clip names into one newly made sound container, keeping their order.
 */
#include "scenes/scene_sounds.h"

#include "engine/audio.h"

namespace scenes {

std::shared_ptr<const Larkspur::SoundContainer> sceneSoundList() {
  auto list = std::make_shared<Larkspur::SoundContainer>();
  for (auto name : kSoundClipNames) list->AudiosClip.push_back(eng::AudioClips::get(name));
  return list;
}

}  // namespace scenes
