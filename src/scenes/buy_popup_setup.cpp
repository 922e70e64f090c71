/*
 * Builds the shops' purchase question and their refusal popup from part lists handed to makePopup.
 * makeBuyPopup then finds its buttons by name, attaches the caller's two callbacks and returns
 * handles to the parts a shop works with; makeErrorPopup returns only the animator, as it has
 * nothing to wire.
 */
#include "scenes/buy_popup_setup.h"

#include <utility>

#include "engine/ui.h"
#include "scenes/main_menu_names.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {
// Shared by both answers, whose offsets of -70 and 70 from opposite corners mirror each other.
constexpr eng::Vec2 kAnswerButton{300, 150};
constexpr float kAnswerLift = 60;  // over the panel's dashed line
}

BuyPopup makeBuyPopup(eng::GameObject& canvas, const std::string& name, std::function<void()> confirm,
                      std::function<void()> cancel) {
  Popup frame = makePopup(canvas, {.name = name, .title = "Want to buy it?", .small = true, .content = {
      ImageDef{.name = "CashIcon", .art = "icon_cash", .place = {kCentre, {-150, 20}, {170, 170}}, .touchable = false},
      LabelDef{.name = "txPrice", .fontSize = 110, .place = {kCentre, {90, 20}, {340, 170}}},
      ButtonDef{.name = main_menu_names::kBuyConfirm, .face = "button_green", .icon = "icon_tick",
                .place = {kBottomRight, {-70, kAnswerLift}, kAnswerButton}},
      ButtonDef{.name = main_menu_names::kBuyCancel, .face = "button_red", .icon = "icon_close",
                .place = {kBottomLeft, {70, kAnswerLift}, kAnswerButton}}}});
  // The lookup uses the same name constants as the button definitions above, so a name changed in
  // one place only would no longer match.
  auto& yes = frame.parts.get<eng::Button>(main_menu_names::kBuyConfirm);
  yes.onClick.AddListener(std::move(confirm));
  frame.parts.get<eng::Button>(main_menu_names::kBuyCancel).onClick.AddListener(std::move(cancel));
  // The popup goes out as an eng::Ref, but the label and button are plain references, valid only
  // while those objects exist.
  return {eng::Ref<eng::PopupAnimator>(&frame.animator), frame.parts.get<eng::Label>("txPrice"), yes};
}

eng::Ref<eng::PopupAnimator> makeErrorPopup(eng::GameObject& canvas, const std::string& name) {
  Popup frame = makePopup(canvas, {.name = name, .title = "Not enough cash!", .small = true, .content = {
      ImageDef{.name = "CashIcon", .art = "icon_cash", .place = {.size = {200, 200}}, .touchable = false},
      LabelDef{.name = "Text", .text = "Serve more orders to earn more.", .fontSize = 48, .place = {kBottom, {0, 60}, {760, 130}}}},
      .spoken = {"Text"}});
  return eng::Ref<eng::PopupAnimator>(&frame.animator);
}

}  // namespace scenes
