#pragma once
// The order ticket's promise, checked by the monkey after every frame: from the accepted order
// to the payment, in the gathering popup, the washing scene and the cooking scene, a ticket
// shows, with the pictures of the order's foods and its spice count as the store holds them.
#include <optional>
#include <string>

namespace eng {
class Engine;
}

std::optional<std::string> brokenTicketPromise(eng::Engine& engine);
