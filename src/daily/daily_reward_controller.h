#pragma once
// The ten-day calendar of the main menu: owns the day keys ("Day<N>_unlock", "Day<N>_collected"),
// wires the day buttons to their claims and hands out each day's present (cash, a food or a
// clothes item). The reward timer unlocks the days; a claim starts the timer's next period.
#include <functional>
#include <vector>

#include "daily/calendar_table.h"
#include "engine/object.h"
#include "engine/ref.h"

class Reward_State;

class Daily_Reward_Controller : public eng::Component {
 public:
  static constexpr int kDays = content::kDayCount;
  static_assert(kDays == 10, "the claims below are one per day of a ten-day calendar");
  // The cash present of a day; 0 for the days that give a food or clothes.
  static int cashOf(int day);

  // The day buttons in day order: entry N - 1 is day N.
  std::vector<eng::Ref<Reward_State>> RewardListButtons;
  // The timer's part after a claim: the day, and whether its present is to be seen outside the
  // popup; set by the scene.
  std::function<void(int day, bool closePopup)> onClaimed;

  void Start() override;

  // Shows day `day` (1 to 10) as it stands: collected, claimable or not yet come.
  void Unlock_Reward(int day);
  // Marks the day stored in "Days" (1 to 10) as reached.
  void Set_Day();

  // The claims, one per day button. Day 10 has no button handler, so it is never claimed.
  void Get_Reward_1() { claim(1); }
  void Get_Reward_2() { claim(2); }
  void Get_Reward_3() { claim(3); }
  void Get_Reward_4() { claim(4); }
  void Get_Reward_5() { claim(5); }
  void Get_Reward_6() { claim(6); }
  void Get_Reward_7() { claim(7); }
  void Get_Reward_8() { claim(8); }
  void Get_Reward_9() { claim(9); }
  void Get_Reward_10() { claim(10); }

  void Assign_To_Buttons();
  void Check_Already_unlock();

  // The earliest day that can be claimed now (reached, not yet claimed, one with a button
  // handler), or 0.
  int waitingDay() const;
  // Claims the day that waits, as a tap on its card does; the popup's "Claim" label calls it.
  void Claim_Waiting();

 private:
  void claim(int day);
  void giveReward(int day);
  Reward_State* button(int day) const;
};
