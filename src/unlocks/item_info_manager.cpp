/*
 * Shows the details of one food and sells it for cash. OpenMessage stores the food's number, and
 * the texts, buttons, buy popup and purchase all work from that number, so it has to run first.
 * Each food has a record in two parallel lists: either may decide which button shows, the first
 * alone supplies price and level, and a purchase unlocks both. Payment and the buy popup's
 * animation go through shop_purchase.
 */
#include "unlocks/item_info_manager.h"

#include "ads/rewarded_offer_flow.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/analytics_client.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/singleton.h"
#include "ui/offer_error_popup.h"
#include "ui/tutorial_handle.h"
#include "ui/ui_controller.h"
#include "unlocks/item_infos.h"
#include "unlocks/shop_purchase.h"
#include "unlocks/state_lock.h"
#include "unlocks/unlocked_foods_all_foods.h"

namespace {

void setText(const eng::Ref<eng::Label>& label, const std::string& text) {
  if (auto* live = label.get()) live->text = text;
}

TutorialHandle& tutorial() { return *Larkspur::Singleton<TutorialHandle>::Instance(); }

}  // namespace

void ItemInfoManager::Start() {
  if (auto* panel = ShopOffatStart.get()) panel->SetActive(false);
}

// Null stands for a number outside this list as well as for an empty entry, so every caller tests
// the result. The range is checked per list because their lengths may differ.
ItemInfos* ItemInfoManager::record(const std::vector<eng::Ref<ItemInfos>>& list) const {
  if (ItemNumber < 0 || ItemNumber >= static_cast<int>(list.size())) return nullptr;
  return list[ItemNumber].get();
}

void ItemInfoManager::OpenMessage(int i) {
  ItemNumber = i;
  SetMessage();
  ActiveState();
  UpdateText();
}

void ItemInfoManager::SetMessage() {
  // All pictures go off first, so a number without a picture shows none. The name and message, in
  // contrast, keep their last text when the number is out of range.
  for (auto& image : itemImage)
    if (auto* picture = image.get()) picture->SetActive(false);
  if (ItemNumber >= 0 && ItemNumber < static_cast<int>(itemImage.size()))
    if (auto* picture = itemImage[ItemNumber].get()) picture->SetActive(true);
  if (ItemNumber >= 0 && ItemNumber < static_cast<int>(itemInfos.size())) {
    setText(txName, itemInfos[ItemNumber].itemname);
    setText(txMessage, itemInfos[ItemNumber].detailMessage);
  }
}

// Compares pointers, so passing null hides all the buttons.
void ItemInfoManager::showButton(eng::GameObject* shown) {
  for (auto* button : {btnOwn.get(), btnBuy.get(), btnLock.get(), btnWatchAd.get()})
    if (button) button->SetActive(button == shown);
}

void ItemInfoManager::ActiveState() {
  const ItemInfos* a = record(itemDetail);
  const ItemInfos* b = record(itemDetail2);
  // A flag set in one list is enough: if the first record says isBuy and the second isOwned, the
  // own button shows, because owned is tested first.
  auto either = [&](bool ItemInfos::*flag) { return (a && a->*flag) || (b && b->*flag); };
  // The first state that holds decides; a food with no state leaves the buttons as they were.
  if (either(&ItemInfos::isOwned))
    showButton(btnOwn.get());
  else if (either(&ItemInfos::isBuy))
    showButton(btnBuy.get());
  else if (either(&ItemInfos::isLock))
    showButton(btnLock.get());
  else if (either(&ItemInfos::isWatchad))
    showButton(btnWatchAd.get());
}

void ItemInfoManager::UpdateText() {
  const ItemInfos* a = record(itemDetail);
  if (!a) return;
  setText(txPrices, "$" + std::to_string(a->Prices));
  // A day wins over a level: Days 2 with Level 3 reads "Unlock At Day 2", while Days 0 with Level
  // 3 reads "Unlock At Lv 3".
  setText(txLevel, a->Days != 0 ? "Unlock At Day " + std::to_string(a->Days)
                                : "Unlock At Lv " + std::to_string(a->Level));
}

void ItemInfoManager::OpenBuyPopup() {
  tutorial().HitTutorial(2, true, 3, false);
  shop_purchase::click();
  if (const ItemInfos* a = record(itemDetail)) setText(txPrice, std::to_string(a->Prices));
  shop_purchase::openBuyPopup(buypopup);
}

// Both refusals, a missing lock and too little cash, return before anything is unlocked or paid.
void ItemInfoManager::BuyBtn() {
  ItemInfos* a = record(itemDetail);
  ItemInfos* b = record(itemDetail2);
  StateLock* lockA = a ? a->gameObject().GetComponent<StateLock>() : nullptr;
  StateLock* lockB = b ? b->gameObject().GetComponent<StateLock>() : nullptr;
  // Both lists must carry the food with its lock, or the two views would disagree.
  if (!lockA || !lockB) {
    eng::log::error("food shop: food " + std::to_string(ItemNumber) +
                    " lacks a record or a state lock in one of its lists; nothing is bought");
    return;
  }
  const int price = a->Prices;
  if (!shop_purchase::canPay(price)) {
    shop_purchase::click();
    // The buy popup is handed to the error coroutine, and the item info stays open.
    StartCoroutine(OfferErrorPopup::ErrorShow(buypopup, errorpopup));
    return;
  }
  AnalyticsClient::current().customEvent("Buy_Food_Item_" + std::to_string(ItemNumber), {});
  tutorial().HitTutorial(3, true, 4, false);
  Larkspur::PreSounds::Play(shop_purchase::kBoughtSound);
  Larkspur::PreVibration::VibrationType(1, false);
  // Closing the item info through the controller also restarts game time.
  if (auto* controller = UIController::instace.get()) controller->Close_ItemInfo();
  CloseBuyPopup();
  // Both records are unlocked before either refreshes its state, and the price tested above is the
  // one paid.
  lockA->unlockItem();
  lockB->unlockItem();
  lockA->UpdateLockState();
  lockB->UpdateLockState();
  shop_purchase::pay(price);
  Larkspur::Singleton<AllFoods>::Instance()->updateFoodList(ItemNumber);
}

void ItemInfoManager::CloseBuyPopup() { shop_purchase::closeBuyPopup(buypopup); }
