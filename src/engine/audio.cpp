/*
 * Keeps the registry of named clips and the playback clock of the sources, without producing sound
 * itself. Play, Pause and Stop only set flags and positions; AudioSystem::advance() later moves
 * the enabled sources along, stops those that ran out and rebuilds the voice list from what is
 * left. The listener's volume and pause live in the current engine's AudioSystem and are read at
 * that moment, so a change reaches sources already playing.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

namespace {

// Built on first use, so a clip can be added during static initialisation; std::less<> lets a
// string_view be looked up without making a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& clipRegistry() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  return clips;
}

// NaN would pass through std::clamp unchanged, so anything not finite becomes 0, which is silence.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// ---- clips ----

std::shared_ptr<const AudioClip> AudioClips::add(std::string name, float durationSeconds) {
  const float duration = std::isfinite(durationSeconds) && durationSeconds > 0 ? durationSeconds : 0;
  auto& clips = clipRegistry();
  // The existing clip is changed in place instead of replaced, because sources hold pointers to
  // it.
  if (auto it = clips.find(name); it != clips.end()) {
    it->second->duration = duration;
    return it->second;
  }
  // The clip copies the name first; the next line moves it into the key.
  auto clip = std::make_shared<AudioClip>(AudioClip{name, duration});
  clips.emplace(std::move(name), clip);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClips::get(std::string_view name) {
  auto& clips = clipRegistry();
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  log::error("audio: no clip named '" + std::string(name) + "'");
  return nullptr;
}

void AudioClips::clear() { clipRegistry().clear(); }

// ---- sources ----

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  startedThisFrame_ = true;
  time_ = 0;
  ++generation_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

// Pausing a stopped source does nothing, so paused_ is only ever set on one that plays.
void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

// Moves the position without starting playback; with no clip the range is empty and the position
// stays 0.
void AudioSource::setTime(float seconds) {
  const float end = clip ? clip->duration : 0;
  time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, end) : 0;
}

float AudioSource::effectiveVolume() const {
  const float listener = ignoreListenerVolume || !Engine::exists() ? 1 : Engine::current().audio().listenerVolume();
  return clamp01(volume) * listener;
}

bool AudioSource::audible() const {
  const bool listenerPaused = Engine::exists() && Engine::current().audio().listenerPaused();
  return isPlaying() && !heldByListener(listenerPaused);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::advance(float realSeconds, bool listenerPaused) {
  if (!playing_ || paused_ || heldByListener(listenerPaused)) return;
  if (!clip) {
    Stop();
    return;
  }
  if (startedThisFrame_) {  // starts at 0 in the mix of the frame it was started in
    startedThisFrame_ = false;
    return;
  }
  // A negative pitch counts as 0, so the source stands still but remains playing.
  time_ += realSeconds * std::max(pitch, 0.0f);
  const float end = clip->duration;
  if (time_ < end) return;
  // With a 1 s clip at 0.9 s, a 0.25 s step at pitch 2 gives 1.4 s: a looping source continues at
  // 0.4 s, another stops. The check on end keeps fmod from dividing by zero for an empty clip.
  if (!loop)
    Stop();
  else
    time_ = end > 0 ? std::fmod(time_, end) : 0;
}

// ---- system ----

void AudioSystem::setListenerVolume(float volume) { listenerVolume_ = clamp01(volume); }

// Unscaled time keeps sounds at their own speed while timeScale slows or freezes the game.
bool AudioSystem::update(Engine& engine) { return advance(engine, engine.time().unscaledDeltaTime); }

double AudioSystem::untilASoundEnds(const Engine& engine) const {
  double until = std::numeric_limits<double>::infinity();
  for (const Component* listed : engine.listed(ComponentList::AudioSources)) {
    const auto* source = static_cast<const AudioSource*>(listed);
    if (!source->enabled() || source->loop || !source->clip || !source->playing_ || source->paused_ ||
        source->heldByListener(listenerPaused_) || !(source->pitch > 0))
      continue;
    // Real seconds left: a 3 s clip at 1 s with pitch 2 ends in 1 s.
    until = std::min(until, std::max(0.0, static_cast<double>(source->clip->duration - source->time_) / source->pitch));
  }
  return until;
}

bool AudioSystem::advance(Engine& engine, float dt) {
  voices_.clear();
  bool ended = false;
  for (Component* listed : engine.listed(ComponentList::AudioSources)) {
    auto* source = static_cast<AudioSource*>(listed);
    if (!source->enabled()) continue;  // listed: its object is shown
    const bool wasPlaying = source->playing_;
    source->advance(dt, listenerPaused_);
    ended = ended || (wasPlaying && !source->playing_);
    // Paused sources still count as playing, so they stay in the list, marked paused, with their
    // position.
    if (!source->playing_) continue;
    voices_.push_back({Ref<AudioSource>(source), source->clip, source->effectiveVolume(), std::max(source->pitch, 0.0f),
                       source->time_, source->loop, source->paused_ || source->heldByListener(listenerPaused_),
                       source->generation_});
  }
  return ended;
}

// ---- listener ----

float AudioListener::volume() { return Engine::current().audio().listenerVolume(); }
void AudioListener::setVolume(float volume) { Engine::current().audio().setListenerVolume(volume); }
bool AudioListener::pause() { return Engine::current().audio().listenerPaused(); }
void AudioListener::setPause(bool paused) { Engine::current().audio().setListenerPaused(paused); }

}  // namespace eng
