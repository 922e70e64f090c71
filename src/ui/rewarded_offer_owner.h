#pragma once
// A component that gives a reward for a rewarded ad: it keeps the offer popup (watchgpopup)
// and the error popup (errorpopup) its setup fills, and its five operations are the offer's
// shared steps on them. What it gives, and under which placement label the ad is asked for,
// is its own.
//
// The sequences belong to the owner, so it must not sit on either popup: hiding a popup would
// end them.
#include "engine/object.h"
#include "engine/popup_animator.h"
#include "engine/ref.h"

class RewardedOfferOwner : public eng::Component {
 public:
  eng::Ref<eng::PopupAnimator> watchgpopup;
  eng::Ref<eng::PopupAnimator> errorpopup;

  // Click, light haptic, game time and the pause flag stopped, the offer popup shown.
  void OpenWatchPopup();
  // Asks the facade for the rewarded ad; GetReward or FailedTogetReward follows.
  void WatchAd();
  // The reward, at the end of the frame the ad earned it in.
  void GetReward();
  // The error popup in place of the offer for 1.5 s of real time.
  void FailedTogetReward();
  // Click, game time back to 1, the offer popup closed; the pause flag stays raised.
  void CloseWatchPopup();

 protected:
  virtual const char* placement() const = 0;
  virtual void reward() = 0;
};
