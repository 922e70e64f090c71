#pragma once
// Registers every sound file as an audio clip with its real duration, read from the WAV
// itself, so non-looping sources end on time with or without an audio device.
#include <vector>

#include "engine/sdl/asset_locator.h"

namespace eng::sdl {

// Clip names are the file names without ".wav". A file that is not a readable WAV logs one
// line naming it and is left out. Returns the files registered.
std::vector<SoundFile> registerSoundClips(const AssetLocator& assets);

}  // namespace eng::sdl
