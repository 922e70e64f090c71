#include "toolkit/background_music.h"

namespace Larkspur {

void BackGroundMusic::Awake() {
  if (instance && instance.get() != this) {
    eng::Destroy(&gameObject());
    return;
  }
  instance = eng::Ref<BackGroundMusic>(this);
  auto& added = gameObject().AddComponent<eng::AudioSource>();
  added.loop = true;
  added.playOnAwake = true;
  // The scene's own music source comes first when the object carries one.
  Music = eng::Ref<eng::AudioSource>(gameObject().GetComponent<eng::AudioSource>());
  // The music setting sets this source's own volume; the sound setting (the listener) must not mute it.
  Music->ignoreListenerVolume = true;
  gameObject().DontDestroyOnLoad();
}

}  // namespace Larkspur
