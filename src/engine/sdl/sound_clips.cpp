#include "engine/sdl/sound_clips.h"

#include <SDL.h>

#include <cstring>
#include <optional>

#include "engine/audio.h"
#include "engine/log.h"

namespace eng::sdl {
namespace {

// The duration written in a WAV file's header: its data size over its byte rate. Reading the
// header only keeps start-up from decoding every sound the game may never play.
std::optional<float> headerDuration(const std::filesystem::path& path) {
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!file) return std::nullopt;
  char riff[12];
  std::optional<float> duration;
  Uint32 byteRate = 0;
  if (SDL_RWread(file, riff, 1, sizeof riff) == sizeof riff && std::memcmp(riff, "RIFF", 4) == 0 &&
      std::memcmp(riff + 8, "WAVE", 4) == 0) {
    char id[4];
    while (!duration && SDL_RWread(file, id, 1, 4) == 4) {
      const Uint32 size = SDL_ReadLE32(file);
      const Sint64 next = SDL_RWtell(file) + size + (size & 1);
      if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
        SDL_ReadLE16(file);  // format
        SDL_ReadLE16(file);  // channels
        SDL_ReadLE32(file);  // sample rate
        byteRate = SDL_ReadLE32(file);
      } else if (std::memcmp(id, "data", 4) == 0 && byteRate > 0) {
        duration = static_cast<float>(size) / static_cast<float>(byteRate);
      }
      if (SDL_RWseek(file, next, RW_SEEK_SET) < 0) break;
    }
  }
  SDL_RWclose(file);
  return duration;
}

}  // namespace

std::vector<SoundFile> registerSoundClips(const AssetLocator& assets) {
  std::vector<SoundFile> registered;
  for (const SoundFile& sound : assets.sounds()) {
    const std::optional<float> duration = headerDuration(sound.path);
    if (!duration) {
      log::error("sound: cannot read " + sound.path.string() + " (not a WAV file with a format and data)");
      continue;
    }
    AudioClips::add(sound.clipName, *duration);
    registered.push_back(sound);
  }
  return registered;
}

}  // namespace eng::sdl
