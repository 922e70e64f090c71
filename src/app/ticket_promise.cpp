/*
 * Compares the order ticket on screen with the stored order and returns a text for the first
 * difference, or nothing. It first decides whether a ticket is due at all, then checks the food
 * pictures slot by slot and last the spice label. It only reads, so it can run after any frame
 * without changing the game.
 */
#include "app/ticket_promise.h"

#include <vector>

#include "app/screen_lookup.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "kitchen/order_ticket.h"
#include "platform/list_record.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

namespace {

bool ticketDue(eng::Engine& engine) {
  const std::string scene = engine.activeSceneName();
  return scene == "3_Wash Scene" || scene == "4_Cook" ||
         (scene == "2_Main Menu" && screen::shown(engine, "IngredentPopup_PopUp"));
}

}  // namespace

std::optional<std::string> brokenTicketPromise(eng::Engine& engine) {
  // During a pending scene load nothing is checked, since the scene is about to be replaced.
  if (engine.loadPending() || !ticketDue(engine)) return std::nullopt;
  const std::string where = "in scene '" + engine.activeSceneName() + "'";
  auto* ticket = engine.FindObjectOfType<OrderTicket>();
  if (!ticket) return "the order stays in sight: no order ticket shows " + where;

  // Read quietly: a damaged list is the game's to report, once, not the checker's every frame.
  const std::vector<int> order =
      list_record::decodeIntList(PlayerPrefs::GetString(pref_keys::ChoiceList)).value_or(std::vector<int>{});
  for (int slot = 0; slot < OrderTicket::kSlots; ++slot) {
    // A slot past the end of the order, or a food without a picture, must stay empty. For an order
    // of 2 and 99 with ten pictures, the first slot must show FoodArt[2] and the second must be
    // hidden.
    const bool drawable = slot < static_cast<int>(order.size()) && order[slot] >= 0 &&
                          order[slot] < static_cast<int>(ticket->FoodArt.size());
    const auto* picture = ticket->Foods[slot].get();
    const bool shown = picture && picture->gameObject().activeInHierarchy();
    if (shown != drawable || (drawable && picture->sprite != ticket->FoodArt[order[slot]]))
      return "the order ticket shows the order: its food " + std::to_string(slot + 1) + " " + where + " is " +
             (shown ? "\"" + picture->sprite + "\"" : std::string("not shown")) + ", the order's is " +
             (drawable ? "\"" + ticket->FoodArt[order[slot]] + "\"" : std::string("none"));
  }
  const int spice = PlayerPrefs::GetInt(pref_keys::SpiceLevel);
  // A spice outside 1 to 3 expects an empty label, but the label itself must exist either way.
  const std::string count = spice >= 1 && spice <= 3 ? std::to_string(spice) : "";
  if (const auto* label = ticket->SpiceCount.get(); !label || label->text != count)
    return "the order ticket shows the order's spice count " + where + ": \"" + (label ? label->text : "") +
           "\" for a stored " + std::to_string(spice);
  return std::nullopt;
}
