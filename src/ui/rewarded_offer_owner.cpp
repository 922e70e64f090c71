/*
 * Passes the owner's popups, placement and reward on to the shared offer steps, running the
 * waiting ones as its own coroutines.
 */
#include "ui/rewarded_offer_owner.h"

#include "ads/rewarded_offer_flow.h"
#include "ui/offer_error_popup.h"

void RewardedOfferOwner::OpenWatchPopup() { RewardedOfferFlow::OpenWatchPopup(watchgpopup); }

void RewardedOfferOwner::WatchAd() { RewardedOfferFlow::WatchAd(*this, placement()); }

void RewardedOfferOwner::GetReward() {
  // The handle is checked when the callback runs, so a destroyed owner gives nothing.
  StartCoroutine(RewardedOfferFlow::WaitCor([self = eng::Ref<RewardedOfferOwner>(this)] {
    if (auto* owner = self.get()) owner->reward();
  }));
}

void RewardedOfferOwner::FailedTogetReward() { StartCoroutine(OfferErrorPopup::ErrorShow(watchgpopup, errorpopup)); }

void RewardedOfferOwner::CloseWatchPopup() { RewardedOfferFlow::CloseWatchPopup(watchgpopup); }
