/*
 * Checks each frame whether progress can be saved, and at the first failure shows the strip, then
 * counts unscaled time until it hides it.
 */
#include "shell/save_notice.h"

#include "engine/engine.h"
#include "platform/player_prefs.h"

void SaveNotice::Awake() {
  gameObject().DontDestroyOnLoad();
  if (!instance) instance = eng::Ref<SaveNotice>(this);
  else eng::Destroy(&gameObject());
}

bool SaveNotice::moving() const {
  const auto* strip = Strip.get();
  return said_ && strip && strip->activeSelf();
}

void SaveNotice::Update() {
  auto* strip = Strip.get();
  if (!strip) return;
  // said_ is never reset, so a later failure does not bring the strip back.
  if (!said_) {
    if (PlayerPrefs::SavesProgress()) return;
    said_ = true;
    strip->SetActive(true);
    return;
  }
  if (!strip->activeSelf()) return;
  shownFor_ += eng::Engine::current().time().unscaledDeltaTime;
  if (shownFor_ >= kShownSeconds) strip->SetActive(false);
}
