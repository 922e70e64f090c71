/*
 * Finds a scene sound by number, with null and an error line for a bad one, and makes the listed
 * sounds loop.
 */
#include "kitchen/washing_scene_sounds.h"

#include <string>

#include "engine/audio.h"
#include "engine/log.h"
#include "toolkit/sound_manager.h"

eng::AudioSource* SceneSound(int i) {
  auto* manager = Larkspur::SoundManager::instance.get();
  if (!manager || i < 0 || static_cast<std::size_t>(i) >= manager->Sounds.size() || !manager->Sounds[i]) {
    eng::log::error("SceneSound: the scene has no sound number " + std::to_string(i));
    return nullptr;
  }
  return manager->Sounds[i].get();
}

void LoopingSounds::Update() {
  for (int number : Numbers)
    if (auto* source = SceneSound(number)) source->loop = true;
  // Switches itself off after one pass, since the loop flag needs setting only once.
  setEnabled(false);
}
