#pragma once
// The order ticket ("OrderTicket") at the top of the screen, between the home and settings
// corners, the same place in the gathering popup, the washing scene and the cooking scene:
// the three foods' pictures with a tick for each one on the tray ("TicketTick1" ...), and the
// spice heap with its count ("TicketSpiceCount").
#include <functional>

class OrderTicket;

namespace eng {
class GameObject;
}

namespace scenes {

// `parent` covers the whole screen (a canvas, a popup's screen). Make it before what must be
// drawn over it. `piecesOnTray` as OrderTicket::PiecesOnTray: unset, the gathered counts.
OrderTicket& setupOrderTicket(eng::GameObject& parent, std::function<int(int food)> piecesOnTray = {});

}  // namespace scenes
