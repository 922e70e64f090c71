#pragma once
// The audio model: clips, sources and the listener. The engine keeps time and state; the
// backend mixes what voices() lists (headless: nothing is heard, the model runs the same).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace eng {

class Engine;

struct AudioClip {
  std::string name;
  float duration = 0;  // seconds
};

// The clips known to this run. The backend adds each file it loads; headless runs and tests
// add names with durations.
class AudioClips {
 public:
  // Adding a known name updates its duration; sources holding the clip see the change.
  static std::shared_ptr<const AudioClip> add(std::string name, float durationSeconds);
  // Empty, with an error line, when the name is unknown (a missing asset).
  static std::shared_ptr<const AudioClip> get(std::string_view name);
  static void clear();
};

class AudioSource : public Component {
 public:
  static constexpr ComponentList kListedAs = ComponentList::AudioSources;
  using Listed = AudioSource;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; negative plays nothing
  bool loop = false;
  bool playOnAwake = true;  // plays whenever the object is shown
  bool ignoreListenerVolume = false;
  bool ignoreListenerPause = false;

  // From the beginning, also when already playing. Without a clip it does nothing.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused by Pause(); stays true while the listener is paused.
  bool isPlaying() const { return playing_ && !paused_; }
  float time() const { return time_; }  // seconds into the clip
  void setTime(float seconds);
  float effectiveVolume() const;
  // Heard now: playing, not paused, and not held by the listener's pause.
  bool audible() const;
  // Counts the starts, so the backend can tell a restart from a sound that goes on.
  std::uint64_t generation() const { return generation_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  void advance(float realSeconds, bool listenerPaused);
  bool heldByListener(bool listenerPaused) const { return listenerPaused && !ignoreListenerPause; }

  bool playing_ = false;
  bool paused_ = false;
  bool startedThisFrame_ = false;
  float time_ = 0;
  std::uint64_t generation_ = 0;
};

// One playing (or paused) source as the backend mixes it.
struct AudioVoice {
  Ref<AudioSource> source;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // effective
  float pitch = 1;
  float position = 0;  // seconds
  bool loop = false;
  bool paused = false;  // by Pause() or by the listener
  std::uint64_t generation = 0;
};

class AudioSystem {
 public:
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);  // clamped to 0..1
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerPaused(bool paused) { listenerPaused_ = paused; }

  // Advances every playing source by the frame's real time × pitch, stops the ones that
  // reach the end of their clip (looping ones wrap) and rebuilds voices(). True when a sound
  // ended (whoever waits for it answers in a later frame).
  bool update(Engine& engine);
  // The same for seconds in which no frame ran (a window asleep).
  bool advance(Engine& engine, float realSeconds);
  const std::vector<AudioVoice>& voices() const { return voices_; }
  // Real seconds until the first audible sound that does not loop ends (infinity: none).
  double untilASoundEnds(const Engine& engine) const;

 private:
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
  std::vector<AudioVoice> voices_;
};

// The global listener of the current engine: master volume and master pause.
struct AudioListener {
  static float volume();
  static void setVolume(float volume);
  static bool pause();
  static void setPause(bool paused);
};

}  // namespace eng
