#pragma once
// What the food shop and the dress-up shop share: their buy popup and the payment.
#include "engine/popup_animator.h"
#include "engine/ref.h"

namespace shop_purchase {

inline constexpr int kClickSound = 0;
inline constexpr int kBoughtSound = 2;

// Click and light haptic.
void click();
// Game time stopped, the pause flag raised, the buy popup shown.
void openBuyPopup(const eng::Ref<eng::PopupAnimator>& buypopup);
// Click, light haptic, game time back to 1, the buy popup animated away and hidden. The pause
// flag stays as it is: the popup underneath still holds it.
void closeBuyPopup(const eng::Ref<eng::PopupAnimator>& buypopup);
// The stored cash is at least `price`.
bool canPay(int price);
// Takes `price` from "TotalCash" and lowers the cash counter by it at once.
void pay(int price);

}  // namespace shop_purchase
