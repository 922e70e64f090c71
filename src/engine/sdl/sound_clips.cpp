#include "engine/sdl/sound_clips.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace eng::sdl {
namespace {

// The duration written in a WAV file's header: its data size over its byte rate. Reading the
// header only keeps start-up from decoding every sound the game may never play.
std::optional<float> wavDuration(const std::filesystem::path& path) {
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

std::uint64_t readLE(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// An Ogg Vorbis file's duration without decoding it: the sample rate of its identification
// header (in the first page) and the position of the last sample (the last page's granule).
std::optional<float> oggDuration(const std::filesystem::path& path) {
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!file) return std::nullopt;
  std::optional<float> duration;
  // The first page: 27 header bytes, its segment table, then the identification packet.
  unsigned char page[27 + 255 + 16];
  const size_t head = SDL_RWread(file, page, 1, sizeof page);
  const Sint64 size = SDL_RWsize(file);
  if (head >= 27 && std::memcmp(page, "OggS", 4) == 0 && head >= 27u + page[26] + 16u && size > 0) {
    const unsigned char* packet = page + 27 + page[26];
    const auto rate = static_cast<std::uint32_t>(readLE(packet + 12, 4));
    if (packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0 && rate > 0) {
      // The last page starts within its largest possible size of the end.
      constexpr Sint64 kLastPageMax = 27 + 255 + 255 * 255;
      const Sint64 from = size > kLastPageMax ? size - kLastPageMax : 0;
      std::vector<unsigned char> tail(static_cast<std::size_t>(size - from));
      if (SDL_RWseek(file, from, RW_SEEK_SET) >= 0 && SDL_RWread(file, tail.data(), 1, tail.size()) == tail.size()) {
        for (std::size_t at = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; at-- > 0;) {
          if (std::memcmp(tail.data() + at, "OggS", 4) != 0) continue;
          const std::uint64_t granule = readLE(tail.data() + at + 6, 8);
          if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
          duration = static_cast<float>(static_cast<double>(granule) / rate);
          break;
        }
      }
    }
  }
  SDL_RWclose(file);
  return duration;
}

std::optional<float> headerDuration(const std::filesystem::path& path) {
  return path.extension() == ".ogg" ? oggDuration(path) : wavDuration(path);
}

}  // namespace

std::vector<SoundFile> registerSoundClips(const AssetLocator& assets) {
  std::vector<SoundFile> registered;
  for (const SoundFile& sound : assets.sounds()) {
    const std::optional<float> duration = headerDuration(sound.path);
    if (!duration) {
      log::error("sound: cannot read " + sound.path.string() + " (not a WAV or Ogg Vorbis file with its length)");
      continue;
    }
    AudioClips::add(sound.clipName, *duration);
    registered.push_back(sound);
  }
  return registered;
}

}  // namespace eng::sdl
