#pragma once
// The game's sound clips as the backend registers them when it loads the sound files: each
// sound `soundSeconds` long, the music `musicSeconds` (none when 0); gone again at the end.
// A fixture holds it before its engine (as a base), so it outlives the engine.
#include <string>

#include "engine/audio.h"
#include "scenes/scene_sounds.h"

struct GameSoundClips {
  explicit GameSoundClips(float soundSeconds, float musicSeconds = 0) {
    for (auto name : scenes::kSoundClipNames) eng::AudioClips::add(std::string(name), soundSeconds);
    if (musicSeconds > 0) eng::AudioClips::add(std::string(scenes::kMusicClipName), musicSeconds);
  }
  ~GameSoundClips() { eng::AudioClips::clear(); }
  GameSoundClips(const GameSoundClips&) = delete;
  GameSoundClips& operator=(const GameSoundClips&) = delete;
};
