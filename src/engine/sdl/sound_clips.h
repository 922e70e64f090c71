#pragma once
// Registers every sound file as an audio clip with its real duration, read from the file's
// headers, so non-looping sources end on time with or without an audio device.
#include <vector>

#include "engine/sdl/asset_locator.h"

namespace eng::sdl {

// Clip names are the file names without ".wav" or ".ogg". A file that is neither a readable
// WAV nor a readable Ogg Vorbis logs one line naming it and is left out. Returns the files registered.
std::vector<SoundFile> registerSoundClips(const AssetLocator& assets);

}  // namespace eng::sdl
