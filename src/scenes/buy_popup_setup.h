#pragma once
// The two popups both shops use: "Want to buy it?" with the price, a confirm and a cancel button, and
// "Not enough cash!", which closes itself. Both hidden; drawn over everything built before.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/popup_animator.h"
#include "engine/ref.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace scenes {

struct BuyPopup {
  eng::Ref<eng::PopupAnimator> popup;
  eng::Label& txPrice;  // the price, written without a currency sign
  eng::Button& confirm;
};
// `confirm` and `cancel` are the shop's BuyBtn and CloseBuyPopup.
BuyPopup makeBuyPopup(eng::GameObject& canvas, const std::string& name, std::function<void()> confirm,
                      std::function<void()> cancel);
eng::Ref<eng::PopupAnimator> makeErrorPopup(eng::GameObject& canvas, const std::string& name);

// Both popups for `shop` (a shop component with BuyBtn, CloseBuyPopup and the fields buypopup,
// txPrice and errorpopup), named `prefix` "BuyPopup" and `prefix` "ErrorPopup".
template <class Shop>
BuyPopup addBuyPopups(eng::GameObject& canvas, Shop& shop, const std::string& prefix) {
  const eng::Ref<Shop> live(&shop);
  BuyPopup buy = makeBuyPopup(
      canvas, prefix + "BuyPopup", [live] { if (auto* target = live.get()) target->BuyBtn(); },
      [live] { if (auto* target = live.get()) target->CloseBuyPopup(); });
  shop.buypopup = buy.popup;
  shop.txPrice = eng::Ref<eng::Label>(&buy.txPrice);
  shop.errorpopup = makeErrorPopup(canvas, prefix + "ErrorPopup");
  return buy;
}

}  // namespace scenes
