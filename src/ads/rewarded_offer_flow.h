#pragma once
// The steps every reward-for-an-ad offer shares, on the offer popup and the reward of the
// component that offers it (ui/rewarded_offer_owner.h runs them; the selection screen's offer
// asks for the ad itself).
#include <functional>
#include <string>

#include "engine/popup_animator.h"
#include "engine/ref.h"
#include "engine/sequence.h"

class RewardedOfferFlow {
 public:
  // Click, light haptic, game time and the pause flag stopped, the offer popup shown.
  static void OpenWatchPopup(const eng::Ref<eng::PopupAnimator>& watchgpopup);

  // Click, light haptic, then the facade's rewarded ad with the owner's GetReward and
  // FailedTogetReward as its ends. The facade either shows an ad (GetReward follows when the
  // reward is earned) or calls FailedTogetReward before this returns.
  template <class Owner>
  static void WatchAd(Owner& owner, const std::string& placement) {
    // The facade may answer after the owner's scene is gone.
    eng::Ref<Owner> self(&owner);
    requestAd([self] { if (auto* live = self.get()) live->GetReward(); },
              [self] { if (auto* live = self.get()) live->FailedTogetReward(); }, placement);
  }

  // Waits for the end of the frame (out of the ad network's callback, still in the frame the
  // reward arrived in), then runs the owner's reward steps.
  static eng::Sequence WaitCor(std::function<void()> rewardSteps);

  // Click, game time back to 1, light haptic, the offer popup closed. The pause flag stays
  // raised: the popup underneath or the next scene load clears it.
  static void CloseWatchPopup(const eng::Ref<eng::PopupAnimator>& watchgpopup);

 private:
  static void requestAd(std::function<void()> success, std::function<void()> fail, const std::string& placement);
};
