#pragma once
// Plays the engine's voices through SDL2_mixer: one mixer channel per playing source, started
// on play and on every restart, halted on stop, with the effective volume, the pause (the
// source's own or the listener's) and looping. SDL_mixer has no pitch, so a pitched start
// plays a resampled copy of the sound (pitch in steps of 0.05); a pitch change while a sound
// plays is heard from its next start.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ref.h"
#include "engine/sdl/asset_locator.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_subsystems.h"

namespace eng {
class AudioSource;
class AudioSystem;
struct AudioVoice;
}  // namespace eng

namespace eng::sdl {

class AudioMixer {
 public:
  static constexpr int kChannels = 32;

  // Opens the audio device; each sound (registerSoundClips checked its header) is decoded
  // once, when it first plays, and shared by every source that plays it. Without a device it
  // logs one line and stays silent (the game runs the same).
  explicit AudioMixer(const std::vector<SoundFile>& sounds);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool isOpen() const { return open_; }
  // Makes the channels follow audio.voices(); call once a frame after the engine's audio update.
  void sync(const AudioSystem& audio);

 private:
  struct Channel {
    Ref<AudioSource> source;
    std::uint64_t generation = 0;
    int channel = -1;  // -1 once the mixer has finished it
  };
  struct Resampled {
    std::vector<Uint8> samples;  // the chunk points into these
    ChunkPtr chunk;
  };

  void start(Channel& channel, const AudioVoice& voice);
  // The clip decoded in the device's format, decoded now if it was not yet; null if it cannot be.
  Mix_Chunk* loaded(const std::string& clip);
  Mix_Chunk* chunk(const std::string& clip, float pitch);

  SdlSubsystems subsystem_{SDL_INIT_AUDIO};
  bool open_ = false;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
  std::map<std::string, ChunkPtr, std::less<>> chunks_;
  std::map<std::pair<std::string, int>, Resampled> resampled_;
  std::vector<Channel> playing_;
};

}  // namespace eng::sdl
