/*
 * Builds one alpha tween at start, on the image or the sprite as UseImage selects, and then leaves
 * it to run by itself.
 */
#include "ui/ui_fader_image.h"

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/property_tweens.h"

void UI_FaderImage::Start() {
  eng::Tween* fade = nullptr;
  if (UseImage) {
    if (auto* target = image.get()) fade = &eng::FadeTo(*target, FadeAmmount, Speed);
  } else if (auto* target = spriteimage.get()) {
    fade = &eng::FadeTo(*target, FadeAmmount, Speed);
  }
  if (!fade) {
    eng::log::error("UI_FaderImage on '" + gameObject().name + "': nothing to fade");
    return;
  }
  fade->SetEase(EaseType).SetUpdate(UnscaleTime).SetSpeedBased(UnscaleTime);
  // An endless yoyo has no end, so only the single fade gets a completion callback.
  if (Loop)
    fade->SetLoops(-1, eng::LoopType::Yoyo);
  else
    fade->OnComplete([self = eng::Ref<UI_FaderImage>(this)] {
      // The component may be gone when the fade ends, hence the Ref and the test.
      if (auto* fader = self.get()) fader->EventAtEnd.Invoke();
    });
}
