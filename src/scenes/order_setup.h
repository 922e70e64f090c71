#pragma once
// The customer order of the main menu: the order manager with the customer looks, the order
// popup's content (portrait, VIP badge, price, accept, VIP start and skip buttons) and the
// requirement popup's content (three food slots and the spice level). Called in the main-menu
// builder after the screen controller's popups exist.
namespace eng {
class Button;
class GameObject;
}  // namespace eng
class OrderManager;

namespace scenes {

struct OrderControls {
  eng::Button& switchScene;  // accepts a plain order
  OrderManager& manager;     // the VIP order's offer is its
};

// `orderPanel` and `requirementPanel` are the panels of those two popups; `male` and
// `female` the two looks of the waiting customer.
OrderControls setupOrder(eng::GameObject& orderPanel, eng::GameObject& requirementPanel, eng::GameObject& male,
                         eng::GameObject& female);

}  // namespace scenes
