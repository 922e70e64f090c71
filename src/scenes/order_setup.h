#pragma once
// The customer order of the main menu: the order manager with the customer looks, the order
// popup's content (portrait, VIP badge, price, accept, VIP start and skip buttons) and the
// requirement popup's content (three food slots and the spice level). Called in the main-menu
// builder after the screen controller's popups exist.
#include "engine/object.h"

namespace scenes {

// The game's food kinds: identifiers 0 to 11, drawn as "food_<id>".
inline constexpr int kFoodKinds = 12;

void setupOrder();

}  // namespace scenes
