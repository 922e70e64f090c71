#pragma once
// Plays the engine's voices through SDL2_mixer: one mixer channel per playing source, started
// on play and on every restart, halted on stop, with the effective volume, the pause (the
// source's own or the listener's) and looping. SDL_mixer has no pitch, so a pitched start
// plays a resampled copy of the sound (pitch in steps of 0.05); a pitch change while a sound
// plays is heard from its next start.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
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
  static constexpr std::size_t kKeptBytes = 1u << 20;

  // Opens the audio device; each sound (registerSoundClips checked its header) is decoded
  // when it first plays and shared by every source that plays it. Decoded sounds no channel
  // plays are kept within kKeptBytes (the longest unplayed go first) and decoded again when
  // wanted: most of the voice's lines are heard once. Without a device it logs one line and
  // stays silent (the game runs the same).
  explicit AudioMixer(const std::vector<SoundFile>& sounds);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool isOpen() const { return open_; }
  // Bytes of decoded sound held now.
  std::size_t decodedBytes() const;
  // Makes the channels follow audio.voices(); call once a frame after the engine's audio update.
  void sync(const AudioSystem& audio);

 private:
  struct Channel {
    Ref<AudioSource> source;
    std::uint64_t generation = 0;
    int channel = -1;  // -1 once the mixer has finished it
  };
  // A clip in the device's format at a pitch in twentieths (20: as recorded).
  using Take = std::pair<std::string, int>;
  struct Decoded {
    std::vector<Uint8> samples;  // a resampled copy's own, which the chunk points into
    ChunkPtr chunk;
    long lastStarted = 0;
  };

  void start(Channel& channel, const AudioVoice& voice);
  // The clip decoded in the device's format, decoded now if it was not yet; null if it cannot be.
  Mix_Chunk* loaded(const std::string& clip);
  Mix_Chunk* chunk(const std::string& clip, float pitch);
  Mix_Chunk* keep(Take take, Decoded decoded);
  // Forgets the longest unplayed of the sounds no channel plays until they hold at most kKeptBytes.
  void forgetIdle();

  SdlSubsystems subsystem_{SDL_INIT_AUDIO};
  bool open_ = false;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
  std::map<Take, Decoded> decoded_;
  std::set<std::string, std::less<>> unreadable_;  // said once, not tried again
  long starts_ = 0;
  std::vector<Channel> playing_;
};

}  // namespace eng::sdl
