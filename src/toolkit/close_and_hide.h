#pragma once
// Plays a panel's closing animation and hides it when the animation ends; a panel gone by then
// stays gone.
#include "engine/popup_animator.h"
#include "engine/ref.h"

void CloseAndHide(const eng::Ref<eng::PopupAnimator>& popup);
