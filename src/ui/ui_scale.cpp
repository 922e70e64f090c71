/*
 * Starts a single endless scale tween at object start and keeps no handle to it.
 */
#include "ui/ui_scale.h"

#include "engine/node_tweens.h"

void UI_Scale::Start() {
  eng::DOScale(gameObject(), NewScaleVector, Speed)
      .SetSpeedBased()
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetEase(EaseType)
      .SetUpdate(UnscaleTime);
}
