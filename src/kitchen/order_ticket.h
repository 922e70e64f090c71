#pragma once
// The order ticket: the accepted order's three foods and its spice level, small and always in
// the same place while the child gathers, washes and cooks, so a child who cannot read the
// requirement popup again still sees what the customer wants. A food already on the tray gets a
// tick. The ticket reads the order from the store each time it is shown, so it always shows the
// order accepted last; it takes no touches.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

class OrderTicket : public eng::Component {
 public:
  static constexpr int kSlots = 3;

  std::array<eng::Ref<eng::Image>, kSlots> Foods;      // the order's foods in slot order
  std::array<eng::Ref<eng::GameObject>, kSlots> Ticks;  // shown over a food on the tray
  eng::Ref<eng::Label> SpiceCount;
  std::vector<std::string> FoodArt;  // the picture of each food, by food identifier
  // How many pieces of a food lie on the tray now. Unset: the counts the child gathered for
  // this order, as the washing and cooking scenes have them.
  std::function<int(int food)> PiecesOnTray;

  void OnEnable() override;
  void Update() override;

  // The food identifier a slot shows, -1 for none (the store names fewer foods, or one the
  // ticket has no picture for), and the spice level shown, 0 for none.
  int shownFood(int slot) const { return inRange(slot) ? slotFoods_[slot] : -1; }
  int shownSpiceLevel() const { return spiceLevel_; }
  bool ticked(int slot) const { return inRange(slot) && ticked_[slot]; }

 private:
  void readOrder();
  int piecesOnTray(int food) const;
  // `pop`: a tick that appears now springs, so the child sees which food it answers.
  void showTicks(bool pop);

  static bool inRange(int slot) { return slot >= 0 && slot < kSlots; }

  std::array<int, kSlots> slotFoods_{-1, -1, -1};
  int spiceLevel_ = 0;
  std::vector<int> gathered_;
  std::array<bool, kSlots> ticked_{};
};
