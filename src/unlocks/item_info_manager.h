#pragma once
// The food shop's item information popup: picture, name, description, price and unlock
// condition of the food the player tapped, with exactly one action button (owned, buy, locked,
// watch ad), and the buy popup that buys the food with cash.
//
// The same index names the same food in every list below, and that index is the food's
// identifier: a purchase adds exactly it to "foodlist". itemDetail and itemDetail2 are the
// records of the two item lists of the menu (the shelf and the shop grid); a food counts as
// owned, for sale, ... when either of its two records says so.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/popup_animator.h"
#include "engine/ref.h"

namespace eng {
class Label;
}
class ItemInfos;

class ItemInfoManager : public eng::Component {
 public:
  struct ItemInfo {
    std::string itemname;
    std::string detailMessage;
  };

  eng::Ref<eng::PopupAnimator> buypopup;
  eng::Ref<eng::PopupAnimator> errorpopup;
  eng::Ref<eng::Label> txPrice;  // the buy popup's price, without "$"
  int ItemNumber = 0;
  std::vector<ItemInfo> itemInfos;
  std::vector<eng::Ref<ItemInfos>> itemDetail;
  std::vector<eng::Ref<ItemInfos>> itemDetail2;
  eng::Ref<eng::PopupAnimator> itemInfopopup;  // opened and closed by the screen controller
  std::vector<eng::Ref<eng::GameObject>> itemImage;
  eng::Ref<eng::Label> txMessage, txName, txPrices, txLevel;
  eng::Ref<eng::GameObject> btnBuy, btnWatchAd, btnLock, btnOwn;
  eng::Ref<eng::GameObject> ShopOffatStart;  // hidden when the menu starts

  void Start() override;

  // A food's button, with the food's identifier: fills the popup for it.
  void OpenMessage(int i);
  // The popup's buy button.
  void OpenBuyPopup();
  // The confirm button: pays, marks both records owned and unlocks the food, or shows the
  // error popup for 1.5 s of real time when the cash is short.
  void BuyBtn();
  void CloseBuyPopup();

  void SetMessage();
  void ActiveState();
  void UpdateText();

 private:
  ItemInfos* record(const std::vector<eng::Ref<ItemInfos>>& list) const;
  void showButton(eng::GameObject* shown);
};
