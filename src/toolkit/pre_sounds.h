#pragma once
// Plays the current scene's sounds by number. Muting is the listener's job; nothing here looks
// at the sound setting.
#include "engine/sequence.h"

namespace eng {
class AudioSource;
}

namespace Larkspur {

class PreSounds {
 public:
  static void Play(int i);  // from the beginning, also when already playing
  static void Stop(int i);
  // Real seconds, then Play(i), once the caller starts it.
  static eng::Sequence DelayPlay(int i, float delaytime);
  static void RandomPitch(int i, float min, float max);  // does not play
  static void PlayAudioSource(eng::AudioSource& audio);
  static void StopAudioSource(eng::AudioSource& audio);
};

}  // namespace Larkspur
