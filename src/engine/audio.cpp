#include "engine/audio.h"
namespace eng {
void AudioSystem::update(Engine&) {}
}  // namespace eng
