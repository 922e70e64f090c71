#include "toolkit/sound_manager.h"

#include "engine/log.h"

namespace Larkspur {

void SoundManager::Awake() { instance = eng::Ref<SoundManager>(this); }

void SoundManager::Start() {
  if (HandleMenual || !Soundhandle) return;
  for (const auto& clip : Soundhandle->AudiosClip) {
    // A missing clip keeps its place, so the numbers after it still match the list.
    if (!clip) eng::log::error("SoundManager: sound " + std::to_string(Sounds.size()) + " has no clip");
    auto holder = eng::GameObject::Create(clip ? clip->name : "Missing Clip", &gameObject());
    auto& source = holder->AddComponent<eng::AudioSource>();
    source.playOnAwake = false;
    source.loop = false;
    source.clip = clip;
    Sounds.emplace_back(&source);
  }
}

}  // namespace Larkspur
