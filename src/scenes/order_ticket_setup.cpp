/*
 * Builds the order ticket as one tree of elements, then wires it to an OrderTicket component on
 * the tree's root. foodSlot describes one food picture with its tick inside, and setupOrderTicket
 * repeats it for the slots, adds the spice heap and its count, and creates the lot under the
 * parent. The component's references are then filled by looking the elements up by name, so a name
 * changed in the tree must change in the lookup too.
 */
#include "scenes/order_ticket_setup.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/ui.h"
#include "kitchen/order_ticket.h"
#include "scenes/scene_kit.h"
#include "unlocks/food_table.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

// Reference pixels. The ticket hangs just under the top edge, clear of the 140 px corner
// buttons on either side; everything on it is offset from its centre.
constexpr UIPlace kTicketPlace{kTop, {0, -20}, {640, 170}};
constexpr float kContentY = -4;  // the slip's face is a little below the art's middle
constexpr Vec2 kFoodPicture{130, 130};
// Centres 135 px apart, so the 130 px pictures keep a gap of 5 px between them.
constexpr float kFoodX[OrderTicket::kSlots] = {-230, -95, 40};
constexpr Vec2 kTick{64, 64};
constexpr Vec2 kTickOffset{44, -40};  // the picture's lower right corner
constexpr Vec2 kSpiceHeap{100, 60};
// The heap spans 135 to 235 and the 70 px count 237 to 307, inside the ticket's right edge at 320.
constexpr float kSpiceX = 185, kSpiceCountX = 272;

std::string number(int n) { return std::to_string(n); }

// The picture starts hidden with the art of food 0 just as a first value. The tick is its child,
// placed from the picture's centre, and has a hidden flag of its own, so showing the picture does
// not show the tick.
Node foodSlot(int slot) {
  return ImageDef{.name = "TicketFood" + number(slot + 1), .art = content::food(0).art,
                  .place = {kCentre, {kFoodX[slot], kContentY}, kFoodPicture}, .touchable = false, .hidden = true,
                  .children = {ImageDef{.name = "TicketTick" + number(slot + 1), .art = "icon_tick",
                                        .place = {kCentre, kTickOffset, kTick}, .touchable = false, .hidden = true}}};
}

}  // namespace

OrderTicket& setupOrderTicket(GameObject& parent, std::function<int(int food)> piecesOnTray) {
  std::vector<Node> parts = repeat(OrderTicket::kSlots, foodSlot);
  parts.push_back(ImageDef{.name = "TicketSpice", .art = "spice_red", .place = {kCentre, {kSpiceX, kContentY}, kSpiceHeap},
                           .touchable = false});
  parts.push_back(LabelDef{.name = "TicketSpiceCount", .text = "", .fontSize = 80,
                           .place = {kCentre, {kSpiceCountX, kContentY}, {70, 110}}});
  const Subtree made = instantiate(parent, ImageDef{.name = "OrderTicket", .art = "order_ticket", .place = kTicketPlace,
                                                    .preserveAspect = false, .touchable = false,
                                                    .children = std::move(parts)});

  auto& ticket = made.root().AddComponent<OrderTicket>();
  for (int slot = 0; slot < OrderTicket::kSlots; ++slot) {
    // Slots count from 0 and names from 1: Foods[0] is "TicketFood1".
    ticket.Foods[slot] = eng::Ref<eng::Image>(&made.get<eng::Image>("TicketFood" + number(slot + 1)));
    ticket.Ticks[slot] = eng::Ref<GameObject>(&made["TicketTick" + number(slot + 1)]);
  }
  ticket.SpiceCount = eng::Ref<eng::Label>(&made.get<eng::Label>("TicketSpiceCount"));
  // Filled in table order, so an index into FoodArt is a position in kFoods.
  for (const content::Food& food : content::kFoods) ticket.FoodArt.emplace_back(food.art);
  ticket.PiecesOnTray = std::move(piecesOnTray);
  return ticket;
}

}  // namespace scenes
