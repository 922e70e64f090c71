#pragma once
// The one music player of the run: the first one woken keeps playing across scene loads, and
// the copies placed in later scenes remove themselves.
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"

namespace Larkspur {

class BackGroundMusic : public eng::Component {
 public:
  static inline eng::Ref<BackGroundMusic> instance;
  static BackGroundMusic* Instance() { return instance.get(); }

  eng::Ref<eng::AudioSource> Music;
  bool UseMoreMusic = false;  // scene set-up flag, read by nothing
  // Alternative music by number, with one "already switched to" flag each.
  std::vector<std::shared_ptr<const eng::AudioClip>> OtherMusic;
  std::vector<bool> CheckMusicPlaying;

  void Awake() override;
};

}  // namespace Larkspur
