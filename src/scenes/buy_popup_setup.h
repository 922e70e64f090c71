#pragma once
// The two popups both shops use: "Buy it?" with the price, a confirm and a cancel button, and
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

}  // namespace scenes
