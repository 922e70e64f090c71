#include "scenes/order_setup.h"

#include <string>

#include "engine/ui.h"
#include "kitchen/order_customer_portrait.h"
#include "kitchen/order_manager.h"
#include "kitchen/order_requirement_setter.h"
#include "scenes/bind_click.h"
#include "scenes/main_menu_names.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
namespace names = main_menu_names;

constexpr Vec2 kWideButton{380, 150};
constexpr Vec2 kRoundButton{150, 150};
constexpr Vec2 kSlotPicture{190, 190};

void fillOrderPopup(GameObject& panel, OrderManager& order) {
  auto& portrait = makeImage(panel, "CustomerPortrait", "customer_boy", {{0.5f, 0.5f}, {0, 55}, {420, 630}});
  portrait.raycastTarget = false;
  portrait.gameObject().AddComponent<OrderCustomerPortrait>();
  auto& face = makeImage(portrait.gameObject(), "Face", "face_happy", {{0.5f, 0.5f}, {}, {420, 630}});
  face.raycastTarget = false;

  makeImage(panel, "PriceCoin", "coin", {{0.5f, 0.5f}, {-150, -320}, {100, 100}}).raycastTarget = false;
  order.txPrice = eng::Ref<eng::Label>(&makeLabel(panel, "txPrice", "$0", 90, {{0.5f, 0.5f}, {40, -320}, {300, 110}}));

  auto& plain = makeLayer(panel, "nonVipCustumer");
  bindClick(makeButton(plain, names::kSwitchScene, "button_green", "icon_play", "Cook!", {{0.5f, 0.5f}, {-110, -440}, kWideButton}),
       order, &OrderManager::SwitchScene);
  order.nonVipCustumer = eng::Ref<GameObject>(&plain);

  // A VIP order starts with a rewarded ad.
  auto& vip = makeLayer(panel, "vipCustumer");
  makeImage(vip, "VipBadge", "vip_badge", {{0.5f, 0.5f}, {250, 300}, {260, 190}}).raycastTarget = false;
  bindClick(makeButton(vip, "OpenWatchPopup", "button_orange", "icon_ad", "VIP!", {{0.5f, 0.5f}, {-110, -440}, kWideButton}),
       order, &OrderManager::OpenWatchPopup);
  order.vipCustumer = eng::Ref<GameObject>(&vip);
  vip.SetActive(false);

  bindClick(makeButton(panel, "SkipOrder", "button_round", "icon_next", "", {{0.5f, 0.5f}, {260, -440}, kRoundButton}),
       order, &OrderManager::SkipOrder);
}

void fillRequirementPopup(GameObject& panel, ReqirmentSetter& requirement) {
  std::vector<eng::Ref<GameObject>>* slots[] = {&requirement.Req1, &requirement.Req2, &requirement.Req3};
  for (int slot = 0; slot < 3; ++slot) {
    auto& frame = makeUIGroup(panel, "Req" + std::to_string(slot + 1), {{0.5f, 0.5f}, {-260.0f + 260 * slot, 20}, kSlotPicture});
    for (int food = 0; food < kFoodKinds; ++food) {
      auto& picture = makeImage(frame, "Req" + std::to_string(slot + 1) + "_" + std::to_string(food),
                                "food_" + std::to_string(food), {{0.5f, 0.5f}, {}, kSlotPicture});
      picture.raycastTarget = false;
      picture.gameObject().SetActive(false);
      slots[slot]->emplace_back(&picture.gameObject());
    }
  }
  makeImage(panel, "SpiceHeap", "spice_red", {{0.5f, 0.5f}, {-70, -190}, {170, 102}}).raycastTarget = false;
  requirement.txSpiece =
      eng::Ref<eng::Label>(&makeLabel(panel, "txSpiece", "1", 90, {{0.5f, 0.5f}, {80, -190}, {120, 110}}));
}

}  // namespace


void setupOrder(GameObject& orderPanel, GameObject& requirementPanel, GameObject& male, GameObject& female) {
  auto& order = GameObject::Create("OrderManager")->AddComponent<OrderManager>();
  order.male = eng::Ref<GameObject>(male);
  order.female = eng::Ref<GameObject>(female);

  auto& requirement = GameObject::Create("ReqirmentSetter")->AddComponent<ReqirmentSetter>();
  requirement.LoadRequirmentatStart = false;  // the order manager loads a carried-over order

  fillOrderPopup(orderPanel, order);
  fillRequirementPopup(requirementPanel, requirement);
}

}  // namespace scenes
