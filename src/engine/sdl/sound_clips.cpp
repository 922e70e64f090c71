#include "engine/sdl/sound_clips.h"

#include <SDL.h>

#include "engine/audio.h"
#include "engine/log.h"

namespace eng::sdl {

std::vector<SoundFile> registerSoundClips(const AssetLocator& assets) {
  std::vector<SoundFile> registered;
  for (const SoundFile& sound : assets.sounds()) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(sound.path.string().c_str(), &spec, &samples, &length)) {
      log::error("sound: cannot read " + sound.path.string() + " (" + SDL_GetError() + ")");
      continue;
    }
    SDL_FreeWAV(samples);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
      log::error("sound: " + sound.path.string() + " has no usable sample format");
      continue;
    }
    AudioClips::add(sound.clipName, static_cast<float>(length / frameBytes) / static_cast<float>(spec.freq));
    registered.push_back(sound);
  }
  return registered;
}

}  // namespace eng::sdl
