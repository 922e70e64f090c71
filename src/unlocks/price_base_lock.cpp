/*
 * Sells the priced dress-up options for cash. The shop's prices are first copied into the locks;
 * opening the buy popup then stores the tapped option in ItemNumber, and the confirm button reads
 * that index back to charge for the option and unlock it. Confirming therefore relies on the popup
 * having been opened for the right option.
 */
#include "unlocks/price_base_lock.h"

#include <string>

#include "ads/rewarded_offer_flow.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/analytics_client.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/singleton.h"
#include "ui/offer_error_popup.h"
#include "ui/tutorial_handle2.h"
#include "unlocks/price_lock.h"
#include "unlocks/shop_purchase.h"

void PriceBaseLock::Awake() {
  // Before any lock starts, so every overlay shows the shop's own price.
  for (auto& detail : itemDetails)
    if (auto* lock = detail.priceLocks.get()) lock->price = detail.itemPrice;
}

// Null for an index outside itemDetails, after logging it; both callers then stop before any popup
// or payment.
const PriceBaseLock::ItemDetail* PriceBaseLock::current() const {
  if (ItemNumber >= 0 && ItemNumber < static_cast<int>(itemDetails.size())) return &itemDetails[ItemNumber];
  eng::log::error("dress-up shop: no priced item " + std::to_string(ItemNumber));
  return nullptr;
}

void PriceBaseLock::OpenBuyPopup(int itemNumber) {
  Larkspur::Singleton<TutorialHandle2>::Instance()->HitTutorial(3, true, 4, false);
  shop_purchase::click();
  ItemNumber = itemNumber;
  const auto* detail = current();
  if (!detail) return;
  if (auto* label = txPrice.get()) label->text = std::to_string(detail->itemPrice);
  shop_purchase::openBuyPopup(buypopup);
}

void PriceBaseLock::BuyBtn() {
  const auto* detail = current();
  auto* lock = detail ? detail->priceLocks.get() : nullptr;
  // Covers a bad index and an option without a lock, before any cash is touched.
  if (!lock) {
    eng::log::error("dress-up shop: item " + std::to_string(ItemNumber) + " has no price lock; nothing is bought");
    return;
  }
  // Tests the lock's price, the same amount pay() takes below; Awake made it equal to the
  // itemPrice the popup shows.
  if (!shop_purchase::canPay(lock->price)) {
    shop_purchase::click();
    StartCoroutine(OfferErrorPopup::ErrorShow(buypopup, errorpopup));
    return;
  }
  Larkspur::Singleton<TutorialHandle2>::Instance()->HitTutorial(4, true, 5, false);
  AnalyticsClient::current().customEvent("Buy_DressUp_Item_" + std::to_string(ItemNumber), {});
  Larkspur::PreSounds::Play(shop_purchase::kBoughtSound);
  Larkspur::PreVibration::VibrationType(1, false);
  CloseBuyPopup();
  lock->Unlockit();
  shop_purchase::pay(lock->price);
}

void PriceBaseLock::CloseBuyPopup() { shop_purchase::closeBuyPopup(buypopup); }
