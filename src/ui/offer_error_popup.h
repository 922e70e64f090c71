#pragma once
// The popup of an offer whose ad could not be had: `errorpopup` shows and `replaced` closes at
// once; 1.5 s of real time later `errorpopup` closes. Game time and the pause flag stay as they
// are. The watch-ad offers pass their offer popup, the shops their buy popup. The sequence
// belongs to the offering component (see RewardedOfferFlow).
#include "engine/popup_animator.h"
#include "engine/ref.h"
#include "engine/sequence.h"

class OfferErrorPopup {
 public:
  static constexpr float kErrorSeconds = 1.5f;

  static eng::Sequence ErrorShow(eng::Ref<eng::PopupAnimator> replaced, eng::Ref<eng::PopupAnimator> errorpopup);
};
