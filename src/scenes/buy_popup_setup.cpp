#include "scenes/main_menu_names.h"
#include "scenes/buy_popup_setup.h"

#include <utility>

#include "engine/ui.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_setup.h"
#include "scenes/popup_kit.h"

namespace scenes {

namespace {
constexpr eng::Vec2 kAnswerButton{300, 150};
}

BuyPopup makeBuyPopup(eng::GameObject& canvas, const std::string& name, std::function<void()> confirm,
                      std::function<void()> cancel) {
  Popup frame = makePopup(canvas, {.name = name, .title = "Buy it?", .small = true});
  makeImage(frame.panel, "CashIcon", "icon_cash", {{0.5f, 0.5f}, {-150, 20}, {170, 170}}).raycastTarget = false;
  auto& price = makeLabel(frame.panel, "txPrice", "", 110, {{0.5f, 0.5f}, {90, 20}, {340, 170}});
  auto& yes = makeButton(frame.panel, main_menu_names::kBuyConfirm, "button_green", "icon_tick", "", {{1, 0}, {-70, 50}, kAnswerButton});
  yes.onClick.AddListener(std::move(confirm));
  auto& no = makeButton(frame.panel, main_menu_names::kBuyCancel, "button_red", "icon_close", "", {{0, 0}, {70, 50}, kAnswerButton});
  no.onClick.AddListener(std::move(cancel));
  return {eng::Ref<eng::PopupAnimator>(&frame.animator), price, yes};
}

eng::Ref<eng::PopupAnimator> makeErrorPopup(eng::GameObject& canvas, const std::string& name) {
  Popup frame = makePopup(canvas, {.name = name, .title = "Not enough cash!", .small = true});
  makeImage(frame.panel, "CashIcon", "icon_cash", {{0.5f, 0.5f}, {0, 0}, {200, 200}}).raycastTarget = false;
  makeLabel(frame.panel, "Text", "Serve more orders to earn more.", 48, {{0.5f, 0}, {0, 60}, {760, 100}});
  return eng::Ref<eng::PopupAnimator>(&frame.animator);
}

}  // namespace scenes
