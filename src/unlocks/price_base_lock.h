#pragma once
// The dress-up shop's cash purchases: the list of priced options with their buy popup. Each
// option's PriceLock shows the shop's price (copied over when the shop is created).
#include <vector>

#include "engine/object.h"
#include "engine/popup_animator.h"
#include "engine/ref.h"

namespace eng {
class Label;
}
class PriceLock;

class PriceBaseLock : public eng::Component {
 public:
  struct ItemDetail {
    eng::Ref<PriceLock> priceLocks;
    int itemPrice = 0;
    bool orgItemName = false;  // the last three are the scene author's notes; nothing reads them
    bool UseLevel = false;
    int levelnumber = 0;
  };

  std::vector<ItemDetail> itemDetails;
  eng::Ref<eng::PopupAnimator> buypopup;
  eng::Ref<eng::PopupAnimator> errorpopup;
  eng::Ref<eng::Label> txPrice;  // the buy popup's price, without a currency sign
  int ItemNumber = 0;            // index in itemDetails of the option being bought

  void Awake() override;

  // The buy button of priced option `itemNumber` (its index in itemDetails).
  void OpenBuyPopup(int itemNumber);
  // The confirm button: pays and unlocks, or shows the error popup for 1.5 s of real time
  // when the cash is short.
  void BuyBtn();
  void CloseBuyPopup();

 private:
  const ItemDetail* current() const;
};
