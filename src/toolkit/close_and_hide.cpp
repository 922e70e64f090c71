/*
 * Captures the reference, not the raw pointer, so the panel is looked up again when the outro
 * ends.
 */
#include "toolkit/close_and_hide.h"

void CloseAndHide(const eng::Ref<eng::PopupAnimator>& popup) {
  if (auto* animator = popup.get())
    animator->PlayOutro(0, [popup] {
      if (auto* closed = popup.get()) closed->gameObject().SetActive(false);
    });
}
