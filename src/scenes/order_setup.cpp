/*
 * Fills two panels of the main menu and creates the component behind each. The order panel gets a
 * portrait, a price and the buttons, wired to an OrderManager; the requirement panel gets three
 * food slots and a spice level, wired to a ReqirmentSetter. The widgets are found again by name
 * after the panels are filled, so the names in the definitions and in the lookups must agree. The
 * manager and the accept button are returned for later steps of the scene's builder.
 */
#include "scenes/order_setup.h"

#include <string>
#include <vector>

#include "engine/ui.h"
#include "kitchen/order_customer_portrait.h"
#include "kitchen/order_manager.h"
#include "kitchen/order_requirement_setter.h"
#include "scenes/bind_click.h"
#include "scenes/main_menu_names.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"
#include "unlocks/food_table.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
namespace names = main_menu_names;

// Top to bottom inside the panel's dashed line: the title, the portrait, the price, the buttons.
constexpr Vec2 kPortrait{380, 570};
constexpr float kPortraitY = 75;
// The rows leave little room: the price label is 110 high and reaches down to -335, and the
// buttons, 150 high around -415, reach up to -340.
constexpr float kPriceRow = -280;
constexpr float kButtonRow = -415;
constexpr Vec2 kWideButton{380, 150};
constexpr Vec2 kRoundButton{150, 150};
// The requirement's three food slots side by side, the spice level under them.
constexpr Vec2 kSlotPicture{190, 190};
// Three pictures of 190 with two gaps of 70 make the slots 710 wide in all.
constexpr eng::GridSpec kSlots{.columns = 3, .cell = kSlotPicture, .spacing = {70, 0}};
constexpr float kSpiceRow = -190;

std::string number(int n) { return std::to_string(n); }

// The portrait, the price and the buttons; the plain and the VIP customer each bring their
// own way to start.
std::vector<Node> orderContent() {
  // The two customer groups put their start buttons on the same spot, so only one group should be
  // shown at a time; the VIP one starts hidden. The skip button is outside both groups and serves
  // either kind of customer.
  return {
      ImageDef{.name = "CustomerPortrait", .art = "customer_boy", .place = {kCentre, {0, kPortraitY}, kPortrait}, .touchable = false,
               .children = {ImageDef{.name = "Face", .art = "face_happy", .place = {.size = kPortrait}, .touchable = false}}},
      ImageDef{.name = "PriceCoin", .art = "coin", .place = {kCentre, {-150, kPriceRow}, {100, 100}}, .touchable = false},
      LabelDef{.name = "txPrice", .text = "$0", .fontSize = 90, .place = {kCentre, {40, kPriceRow}, {300, 110}}},
      GroupDef{.name = "nonVipCustumer", .place = {.size = kBigPanel}, .children = {
          ButtonDef{.name = names::kSwitchScene, .face = "button_green", .icon = "icon_play", .caption = "Cook!",
                    .place = {kCentre, {-110, kButtonRow}, kWideButton}}}},
      // A VIP order starts with a rewarded ad.
      GroupDef{.name = "vipCustumer", .place = {.size = kBigPanel}, .hidden = true, .children = {
          ImageDef{.name = "VipBadge", .art = "vip_badge", .place = {kCentre, {250, 300}, {260, 190}}, .touchable = false},
          ButtonDef{.name = "OpenWatchPopup", .face = "button_orange", .icon = "icon_ad", .caption = "VIP!",
                    .place = {kCentre, {-110, kButtonRow}, kWideButton}}}},
      ButtonDef{.name = "SkipOrder", .icon = "icon_next", .place = {kCentre, {260, kButtonRow}, kRoundButton}}};
}

// Slot s holds a hidden picture of every food; the order shows the one it needs.
Node requirementSlots() {
  // The width is worked out from the grid's own cell and spacing, so a change there carries over;
  // the count of three is written out and has to be changed along with the columns and the repeat.
  return GridDef{.name = "Slots", .place = {kCentre, {0, 20}, {kSlots.cell.x * 3 + kSlots.spacing.x * 2, kSlotPicture.y}},
                 .grid = kSlots, .items = repeat(3, [](int slot) {
                   // Slots are numbered from 1 and foods from 0, so the first slot's picture of
                   // food 0 is "Req1_0" and the third slot's picture of food 4 is "Req3_4".
                   return GroupDef{.name = "Req" + number(slot + 1), .children = repeat(content::kFoodCount, [slot](int food) {
                     return ImageDef{.name = "Req" + number(slot + 1) + "_" + number(food), .art = content::food(food).art,
                                     .place = {.size = kSlotPicture}, .touchable = false, .hidden = true};
                   })};
                 })};
}

}  // namespace

// Both panels and both customers must exist already, since the manager keeps references to the
// customers and the panels are filled here.
OrderControls setupOrder(GameObject& orderPanel, GameObject& requirementPanel, GameObject& male, GameObject& female) {
  auto& order = GameObject::Create("OrderManager")->AddComponent<OrderManager>();
  order.male = eng::Ref<GameObject>(male);
  order.female = eng::Ref<GameObject>(female);
  const Subtree offer = fillPanel(orderPanel, "Order", orderContent());
  offer["CustomerPortrait"].AddComponent<OrderCustomerPortrait>();
  order.txPrice = eng::Ref<eng::Label>(&offer.get<eng::Label>("txPrice"));
  // The manager gets the whole groups, so switching one also switches the button and badge inside
  // it.
  order.nonVipCustumer = eng::Ref<GameObject>(&offer["nonVipCustumer"]);
  order.vipCustumer = eng::Ref<GameObject>(&offer["vipCustumer"]);
  auto& accept = offer.get<eng::Button>(names::kSwitchScene);
  bindClick(accept, order, &OrderManager::SwitchScene);
  // The manager's offer popups don't exist yet at this point; the main menu's builder adds them
  // with setupVipOffer right after this function.
  bindClick(offer.get<eng::Button>("OpenWatchPopup"), order, &OrderManager::OpenWatchPopup);
  bindClick(offer.get<eng::Button>("SkipOrder"), order, &OrderManager::SkipOrder);

  auto& requirement = GameObject::Create("ReqirmentSetter")->AddComponent<ReqirmentSetter>();
  requirement.LoadRequirmentatStart = false;  // the order manager loads a carried-over order
  const Subtree wanted = fillPanel(requirementPanel, "Requirement", {
      requirementSlots(),
      ImageDef{.name = "SpiceHeap", .art = "spice_red", .place = {kCentre, {-70, kSpiceRow}, {170, 102}}, .touchable = false},
      LabelDef{.name = "txSpiece", .text = "1", .fontSize = 90, .place = {kCentre, {80, kSpiceRow}, {120, 110}}}});
  // Lets the loop below reach the three separate lists by slot index.
  std::vector<eng::Ref<GameObject>>* slots[] = {&requirement.Req1, &requirement.Req2, &requirement.Req3};
  // Foods are added in rising order, so the index in each list is the food's number. Hidden
  // pictures are included, which keeps the lists at full length.
  for (int slot = 0; slot < 3; ++slot)
    for (int food = 0; food < content::kFoodCount; ++food)
      slots[slot]->emplace_back(&wanted["Req" + number(slot + 1) + "_" + number(food)]);
  requirement.txSpiece = eng::Ref<eng::Label>(&wanted.get<eng::Label>("txSpiece"));
  // The builder passes the manager on to the VIP offer and the button to the tutorial.
  return {accept, order};
}

}  // namespace scenes
