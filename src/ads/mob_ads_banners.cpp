// The facade's banner places: the two banners and the medium rectangle, each a slot.
#include "ads/mob_ads_calls.h"
#include "ads/mob_ads_network.h"

using mob_ads::allowed;
using mob_ads::guarded;

void MobAdsNetwork::requestBanner(Slot slot) {
  BannerSlot& banner = this->*slot;
  if (banner.view) {
    banner.view->destroy();
    banner.view.reset();
  }
  banner.view = AdPlatform::primary().createBanner(banner.unit, banner.size, banner.position);
  // Set before load is called, so an answer that comes straight away still finds its handler.
  banner.view->onAdLoaded = [facade = self(), slot] {
    if (auto* live = facade.get()) live->bannerLoaded(slot);
  };
  banner.view->load(CreateAdRequest());
}

void MobAdsNetwork::bannerLoaded(Slot slot) {
  BannerSlot& banner = this->*slot;
  // hideBanner may have run while the ad was loading; the slot's status remembers it, so the late
  // view is hidden instead of appearing.
  if (banner.status != BannerStatus::Hide) showBanner(slot);
  else if (banner.view) banner.view->hide();
  banner.loaded = true;
}

void MobAdsNetwork::showBanner(Slot slot) {
  BannerSlot& banner = this->*slot;
  if (!allowed(banner.remoteSwitch)) return;
  banner.status = BannerStatus::Show;
  // With no view yet, the request's answer comes back here through bannerLoaded, finds the view
  // and shows it, so one call is enough.
  if (banner.view) banner.view->show();
  else requestBanner(slot);
}

void MobAdsNetwork::hideBanner(BannerSlot& banner) {
  banner.status = BannerStatus::Hide;
  if (banner.view) banner.view->hide();
}

void MobAdsNetwork::removeBanner(BannerSlot& banner) {
  guarded([&banner] {
    if (!banner.view) return;
    banner.view->destroy();
    banner.view.reset();
  });
}
