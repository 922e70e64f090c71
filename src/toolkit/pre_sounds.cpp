#include "toolkit/pre_sounds.h"

#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "toolkit/sound_manager.h"

namespace Larkspur {
namespace {

// Sound number `i` of the current manager, or nullptr with one error line: a wrong number or a
// scene without a manager is a set-up mistake that must not crash the game.
eng::AudioSource* sound(int i, std::string_view operation) {
  const std::string prefix = "PreSounds." + std::string(operation) + ": ";
  auto* manager = SoundManager::instance.get();
  if (!manager) {
    eng::log::error(prefix + "no sound manager in the scene");
    return nullptr;
  }
  if (i < 0 || static_cast<std::size_t>(i) >= manager->Sounds.size()) {
    eng::log::error(prefix + "no sound number " + std::to_string(i) + " (the list has " +
                    std::to_string(manager->Sounds.size()) + ")");
    return nullptr;
  }
  auto* source = manager->Sounds[i].get();
  if (!source) eng::log::error(prefix + "sound number " + std::to_string(i) + " is gone");
  return source;
}

}  // namespace

void PreSounds::Play(int i) {
  if (auto* source = sound(i, "Play")) source->Play();
}

void PreSounds::Stop(int i) {
  if (auto* source = sound(i, "Stop")) source->Stop();
}

eng::Sequence PreSounds::DelayPlay(int i, float delaytime) {
  co_await eng::WaitReal(delaytime);
  Play(i);
}

void PreSounds::RandomPitch(int i, float min, float max) {
  if (auto* source = sound(i, "RandomPitch")) source->pitch = eng::random::range(min, max);
}

void PreSounds::PlayAudioSource(eng::AudioSource& audio) { audio.Play(); }

void PreSounds::StopAudioSource(eng::AudioSource& audio) { audio.Stop(); }

}  // namespace Larkspur
