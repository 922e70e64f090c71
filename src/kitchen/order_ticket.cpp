/*
 * Shows the stored order's foods and spice level, and ticks the foods that have a piece on the
 * tray. Enabling reads the store into slotFoods_, spiceLevel_ and gathered_, and showTicks works
 * from these copies. With a PiecesOnTray callback the ticks follow the live counts each frame;
 * without one they stay as enabling left them.
 */
#include "kitchen/order_ticket.h"

#include <string>

#include "engine/log.h"
#include "engine/node_tweens.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

namespace {

constexpr int kLowestSpice = 1, kHighestSpice = 3;

}  // namespace

void OrderTicket::OnEnable() {
  // readOrder comes first because showTicks looks up the foods and counts that it fills in.
  readOrder();
  showTicks(false);
}

void OrderTicket::Update() {
  if (PiecesOnTray) showTicks(true);
}

void OrderTicket::readOrder() {
  const std::vector<int> choice = PlayerPrefs::GetIntList(pref_keys::ChoiceList);
  std::string unknown;
  for (int slot = 0; slot < kSlots; ++slot) {
    const bool named = slot < static_cast<int>(choice.size());
    // The length is tested first, so a list shorter than three is not read past its end. With 8
    // pictures, food 8 is named but not known, and its slot becomes -1.
    const bool known = named && choice[slot] >= 0 && choice[slot] < static_cast<int>(FoodArt.size());
    if (named && !known) unknown += (unknown.empty() ? "" : ", ") + std::to_string(choice[slot]);
    slotFoods_[slot] = known ? choice[slot] : -1;
    auto* picture = Foods[slot].get();
    if (!picture) continue;
    if (known) picture->sprite = FoodArt[choice[slot]];
    picture->gameObject().SetActive(known);
  }
  if (!unknown.empty()) eng::log::error("\"ChoiceList\" names foods the order ticket has no picture for, left out: " + unknown);

  // Absent before the first order is accepted: nothing to show, nothing wrong.
  const int spice = PlayerPrefs::GetInt(pref_keys::SpiceLevel);
  spiceLevel_ = spice >= kLowestSpice && spice <= kHighestSpice ? spice : 0;
  if (spiceLevel_ == 0 && PlayerPrefs::HasKey(pref_keys::SpiceLevel))
    eng::log::error("\"SpiceLevel\" holds " + std::to_string(spice) + ", not 1 to 3: the order ticket shows no spice count");
  if (auto* label = SpiceCount.get()) label->text = spiceLevel_ ? std::to_string(spiceLevel_) : "";

  if (!PiecesOnTray) gathered_ = PlayerPrefs::GetIntList(pref_keys::TotalfoodHold);
}

int OrderTicket::piecesOnTray(int food) const {
  if (food < 0) return 0;
  if (PiecesOnTray) return PiecesOnTray(food);
  return food < static_cast<int>(gathered_.size()) ? gathered_[food] : 0;
}

void OrderTicket::showTicks(bool pop) {
  for (int slot = 0; slot < kSlots; ++slot) {
    const bool ticked = piecesOnTray(slotFoods_[slot]) > 0;
    // Acting only on a change keeps a standing tick from springing again every frame.
    if (ticked == ticked_[slot]) continue;
    ticked_[slot] = ticked;
    auto* tick = Ticks[slot].get();
    if (!tick) continue;
    tick->SetActive(ticked);
    if (!ticked || !pop) continue;
    // Real time: the gathering popup stops game time.
    eng::DOKill(*tick);
    // An interrupted punch can leave the tick at an odd size, so the scale is reset before the
    // next one starts from it.
    tick->setLocalScale({1, 1, 1});
    eng::DOPunchScale(*tick, {0.35f, 0.35f, 0}, 0.35f, 6, 0.5f).SetUpdate(true);
  }
}
