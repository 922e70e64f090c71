/*
 * Switches the shared music player to another clip by fading the current one to silence, swapping
 * the clip when that fade completes and fading the new one in.
 */
#include <string>

#include "engine/audio.h"
#include "engine/log.h"
#include "toolkit/background_music.h"
#include "toolkit/pre_action.h"
#include "engine/property_tweens.h"

namespace Larkspur {
namespace {

constexpr float kFadeSeconds = 0.2f;

}  // namespace

void PreAction::SwitchMusic(int ClipNo) {
  auto* player = BackGroundMusic::instance.get();
  eng::AudioSource* music = player ? player->Music.get() : nullptr;
  if (!music) {
    eng::log::error("PreAction.SwitchMusic: no music player");
    return;
  }
  const auto index = static_cast<std::size_t>(ClipNo);
  // The number must fit both lists, because the playing flag and the clip are read at the same
  // index.
  if (ClipNo < 0 || index >= player->OtherMusic.size() || index >= player->CheckMusicPlaying.size()) {
    eng::log::error("PreAction.SwitchMusic: no music clip " + std::to_string(ClipNo));
    return;
  }
  // A clip already flagged as playing leaves here, so repeated requests do not restart the fade.
  if (player->CheckMusicPlaying[index]) return;
  player->CheckMusicPlaying[index] = true;
  auto next = player->OtherMusic[index];
  // The swap waits for the fade to complete, so the old clip is not cut off while still audible.
  eng::VolumeTo(*music, 0, kFadeSeconds).OnComplete([music, next] {
    music->Stop();
    music->clip = next;
    music->Play();
    eng::VolumeTo(*music, 1, kFadeSeconds);
  });
}

}  // namespace Larkspur
