/*
 * Keeps SDL_mixer's channels in step with the engine's list of voices. Each frame sync() retires
 * finished channels, halts those whose source has left the list, then starts or restarts the rest
 * through start(), which gets its sound from chunk(). Decoded sounds, recorded and resampled
 * alike, live in one map keyed by clip and pitch step. A running start counter stamps each use, so
 * that forgetIdle() can drop the ones unused for longest.
 */
#include "engine/sdl/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sdl/quiet_stderr.h"

namespace eng::sdl {
namespace {

// The game's sounds are 22050 Hz mono; mixing in their shape needs no conversion and holds
// each decoded sound at its file's size (stereo would double it for the same sound).
constexpr int kFrequency = 22050;
constexpr int kOutputChannels = 1;
constexpr int kPitchSteps = 20;  // per 1.0 of pitch
// In steps this is 5 to 80, so the step is never zero when chunk() divides by it.
constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;

bool openDevice() {
  const QuietStderr quiet;  // a missing sound card is said once, below
  return Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, 1024) == 0;
}

}  // namespace

AudioMixer::AudioMixer(const std::vector<SoundFile>& sounds) {
  if (!subsystem_.ok() || !openDevice()) {
    log::warning(std::string("audio: no audio device (") + Mix_GetError() + "); the game runs silent");
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  // The device may open with another rate or channel count than asked for; chunk() needs the real
  // format and channel count to walk the samples.
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  // With two files of one clip name the first in the list stays, as emplace does not replace.
  for (const SoundFile& sound : sounds) files_.emplace(sound.clipName, sound.path);
}

Mix_Chunk* AudioMixer::loaded(const std::string& clip) {
  if (auto found = decoded_.find({clip, kPitchSteps}); found != decoded_.end()) {
    found->second.lastStarted = ++starts_;
    return found->second.chunk.get();
  }
  auto file = files_.find(clip);
  if (file == files_.end() || unreadable_.contains(clip)) return nullptr;
  Decoded decoded;
  decoded.chunk.reset(Mix_LoadWAV(file->second.string().c_str()));
  if (!decoded.chunk) {
    log::error("sound: cannot read " + file->second.string() + " (" + Mix_GetError() + ")");
    unreadable_.insert(clip);
    return nullptr;
  }
  return keep({clip, kPitchSteps}, std::move(decoded));
}

// Moving the Decoded leaves its sample buffer where it was, so a chunk pointing into it stays
// valid. The map owns the result; callers only borrow the pointer.
Mix_Chunk* AudioMixer::keep(Take take, Decoded decoded) {
  decoded.lastStarted = ++starts_;
  return decoded_.insert_or_assign(std::move(take), std::move(decoded)).first->second.chunk.get();
}

void AudioMixer::forgetIdle() {
  // Sounds on a channel, paused ones included, are left out of the count and never dropped, since
  // freeing a playing chunk would cut it off.
  std::set<const Mix_Chunk*> onChannels;
  for (int c = 0; c < kChannels; ++c)
    if (Mix_Playing(c)) onChannels.insert(Mix_GetChunk(c));
  std::vector<std::map<Take, Decoded>::iterator> idle;
  std::size_t idleBytes = 0;
  for (auto it = decoded_.begin(); it != decoded_.end(); ++it)
    if (!onChannels.contains(it->second.chunk.get())) {
      idle.push_back(it);
      idleBytes += it->second.chunk->alen;
    }
  // At 22050 Hz mono in 16 bits a second takes 44100 bytes, so the limit of 1048576 holds nearly
  // 24 seconds of idle sound.
  if (idleBytes <= kKeptBytes) return;
  std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastStarted < b->second.lastStarted; });
  // Erasing a map entry leaves the iterators to the others valid, so the list can be walked while
  // it is emptied.
  for (auto it : idle) {
    if (idleBytes <= kKeptBytes) break;
    idleBytes -= it->second.chunk->alen;
    decoded_.erase(it);
  }
}

std::size_t AudioMixer::decodedBytes() const {
  std::size_t held = 0;
  for (const auto& [take, decoded] : decoded_) held += decoded.chunk->alen;
  return held;
}

AudioMixer::~AudioMixer() {
  if (!open_) return;
  // Channels stop before their chunks go, and the chunks go before the mixer closes. Left to the
  // member destructors, they would be freed only after the close.
  Mix_HaltChannel(-1);
  decoded_.clear();
  Mix_CloseAudio();
}

void AudioMixer::sync(const AudioSystem& audio) {
  if (!open_) return;
  bool changed = false;  // a channel started or ended, so a decoded sound may have gone idle
  // A finished one-shot keeps its entry with channel -1 while its voice is listed; that is what
  // stops it from being started again below.
  for (Channel& channel : playing_)
    if (channel.channel >= 0 && !Mix_Playing(channel.channel)) {
      channel.channel = -1;
      changed = true;
    }

  // Sources no longer playing (stopped, hidden, destroyed) are silenced.
  std::erase_if(playing_, [&](const Channel& channel) {
    const bool listed = channel.source && std::any_of(audio.voices().begin(), audio.voices().end(), [&](const AudioVoice& v) {
                          return v.source == channel.source;
                        });
    if (!listed && channel.channel >= 0) {
      Mix_HaltChannel(channel.channel);
      changed = true;
    }
    return !listed;
  });

  for (const AudioVoice& voice : audio.voices()) {
    if (!voice.source) continue;  // destroyed after the audio update of this frame
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Channel& c) { return c.source == voice.source; });
    if (it == playing_.end()) {
      playing_.push_back({voice.source, voice.generation, -1});
      it = std::prev(playing_.end());
      start(*it, voice);
      changed = true;
    } else if (it->generation != voice.generation || (it->channel < 0 && voice.loop)) {
      // Reached when the generation moved on (a restart) or when a looping voice has no channel,
      // for instance because none was free; a loop is thus tried again every frame.
      if (it->channel >= 0) Mix_HaltChannel(it->channel);
      it->generation = voice.generation;
      start(*it, voice);
      changed = true;
    }
    if (it->channel < 0) continue;
    // A volume of 0.5 becomes 64 of SDL_mixer's 128.
    Mix_Volume(it->channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (voice.paused && !Mix_Paused(it->channel)) Mix_Pause(it->channel);
    if (!voice.paused && Mix_Paused(it->channel)) Mix_Resume(it->channel);
  }
  // Dropping waits until every start is done, so a chunk just handed out is already on its channel
  // and counts as playing.
  if (changed) forgetIdle();
}

void AudioMixer::start(Channel& channel, const AudioVoice& voice) {
  channel.channel = -1;
  // Written as a negation so that a NaN pitch is turned away along with zero and negative ones.
  if (!voice.clip || !(voice.pitch > 0)) return;
  Mix_Chunk* sound = chunk(voice.clip->name, voice.pitch);
  if (!sound) return;
  // Takes the first free channel; with all of them busy this gives -1, the same mark as a finished
  // sound.
  channel.channel = Mix_PlayChannel(-1, sound, voice.loop ? -1 : 0);
}

Mix_Chunk* AudioMixer::chunk(const std::string& clip, float pitch) {
  Mix_Chunk* base = loaded(clip);
  if (!base) return nullptr;
  const int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchSteps));
  // The resampler reads native signed 16-bit samples only; in any other device format the sound
  // plays at its recorded pitch.
  if (step == kPitchSteps || format_ != AUDIO_S16SYS || channels_ <= 0) return base;
  Take take{clip, step};
  if (auto found = decoded_.find(take); found != decoded_.end()) {
    found->second.lastStarted = ++starts_;
    return found->second.chunk.get();
  }

  // Linear resampling of the device-format copy: a higher pitch plays faster and shorter.
  const float speed = static_cast<float>(step) / kPitchSteps;
  const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
  const std::size_t inFrames = base->alen / sizeof(Sint16) / static_cast<std::size_t>(channels_);
  // At pitch 1.5 the step is 30 and the speed 1.5, so 22050 frames shrink to 14700.
  const auto outFrames = static_cast<std::size_t>(static_cast<float>(inFrames) / speed);
  if (inFrames < 2 || outFrames == 0) return base;
  Decoded copy;
  copy.samples.resize(outFrames * static_cast<std::size_t>(channels_) * sizeof(Sint16));
  auto* out = reinterpret_cast<Sint16*>(copy.samples.data());
  for (std::size_t frame = 0; frame < outFrames; ++frame) {
    const float at = static_cast<float>(frame) * speed;
    // Stopping at the last frame but one keeps i + 1 inside the input. At speed 1.5, output frame
    // 3 reads position 4.5: halfway between input frames 4 and 5.
    const std::size_t i = std::min(static_cast<std::size_t>(at), inFrames - 2);
    const float t = std::min(at - static_cast<float>(i), 1.0f);
    for (int c = 0; c < channels_; ++c) {
      const float a = in[i * channels_ + c], b = in[(i + 1) * channels_ + c];
      out[frame * channels_ + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
    }
  }
  // SDL_mixer does not copy these samples, so they must live as long as the chunk; that is why
  // both sit in one Decoded.
  copy.chunk.reset(Mix_QuickLoad_RAW(copy.samples.data(), static_cast<Uint32>(copy.samples.size())));
  if (!copy.chunk) return base;
  return keep(std::move(take), std::move(copy));
}

}  // namespace eng::sdl
