/*
 * Starts one endless rotation tween at object start, in local or world space as Local selects, and
 * keeps no handle to it.
 */
#include "ui/ui_rotator.h"

#include "engine/node_tweens.h"

void UI_Rotator::Start() {
  auto& turn = Local ? eng::DOLocalRotate(gameObject(), RotationAngle, Speed)
                     : eng::DORotate(gameObject(), RotationAngle, Speed);
  turn.SetSpeedBased()
      .SetLoops(-1, Loop ? eng::LoopType::Yoyo : eng::LoopType::Incremental)
      .SetEase(EaseType)
      .SetUpdate(UnscaleTime);
}
