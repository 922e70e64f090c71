/*
 * Keeps two stored flags per calendar day, unlocked and collected, and derives from them what each
 * day card shows. Start() seeds the missing flags before it wires the buttons and paints the
 * cards. Button clicks and Claim_Waiting() both end in claim(), which stores the collected flag,
 * gives the present, refreshes the item locks and then tells the scene through onClaimed.
 */
#include "daily/daily_reward_controller.h"

#include <string>

#include "analytics/analytics_events.h"
#include "daily/calendar_table.h"
#include "daily/daily_reward_locker.h"
#include "daily/reward_state.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "serving/cash_spawner.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "ui/ui_controller.h"
#include "unlocks/unlocked_foods_all_foods.h"

namespace {

// Days whose claim closes the popup at once (the foods and clothes, whose announcement follows).
bool closesPopup(int day) {
  // calendarDay() indexes its table without a range check, so the day has to be tested first.
  if (!content::isCalendarDay(day)) return false;
  const content::Present present = content::calendarDay(day).present;
  return present == content::Present::Food || present == content::Present::Clothes;
}

void clickFeedback() {
  Larkspur::PreSounds::Play(0);
  Larkspur::PreVibration::VibrationType(1, false);
}

}  // namespace

int Daily_Reward_Controller::cashOf(int day) { return content::cashOfDay(day); }


void Daily_Reward_Controller::Start() {
  // Only missing keys are written, so progress from earlier runs survives.
  for (int day = 1; day <= kDays; ++day)
    if (!PlayerPrefs::HasKey(pref_keys::dayUnlock(day))) PlayerPrefs::SetInt(pref_keys::dayUnlock(day), 0);
  for (int day = 1; day <= kDays; ++day)
    if (!PlayerPrefs::HasKey(pref_keys::dayCollected(day))) PlayerPrefs::SetInt(pref_keys::dayCollected(day), 0);
  Assign_To_Buttons();
  Check_Already_unlock();
}

Reward_State* Daily_Reward_Controller::button(int day) const {
  // Days count from 1 and the list from 0. The result is null for a day beyond the list or an
  // empty entry, and callers must test it.
  if (day < 1 || day > static_cast<int>(RewardListButtons.size())) return nullptr;
  return RewardListButtons[static_cast<std::size_t>(day - 1)].get();
}

void Daily_Reward_Controller::Assign_To_Buttons() {
  if (RewardListButtons.size() < static_cast<std::size_t>(kDays))
    eng::log::error("daily reward: " + std::to_string(RewardListButtons.size()) + " day buttons instead of ten");
  for (int day = 1; day < kDays; ++day) {
    auto* state = button(day);
    auto* clickable = state ? state->gameObject().GetComponent<eng::Button>() : nullptr;
    if (!clickable) continue;
    // The listener holds a reference to the controller and tests it on each click, so a click
    // after the controller is gone does nothing.
    clickable->onClick.AddListener([self = eng::Ref<Daily_Reward_Controller>(this), day] {
      if (auto* live = self.get()) live->claim(day);
    });
  }
}

void Daily_Reward_Controller::Check_Already_unlock() {
  for (int day = 1; day <= kDays; ++day) {
    // Locked days are left as the scene drew them; Unlock_Reward() is the one that sets a card to
    // its inactive state.
    if (PlayerPrefs::GetInt(pref_keys::dayUnlock(day)) != 1) continue;
    if (auto* state = button(day)) {
      if (PlayerPrefs::GetInt(pref_keys::dayCollected(day)) != 0)
        state->Collected_state();
      else
        state->Active_state();
    }
  }
}

int Daily_Reward_Controller::waitingDay() const {
  for (int day = 1; day < kDays; ++day)
    if (PlayerPrefs::GetInt(pref_keys::dayUnlock(day)) == 1 && PlayerPrefs::GetInt(pref_keys::dayCollected(day)) == 0)
      return day;
  return 0;
}

void Daily_Reward_Controller::Claim_Waiting() {
  if (const int day = waitingDay()) claim(day);
}

void Daily_Reward_Controller::Unlock_Reward(int day) {
  auto* state = button(day);
  if (!state) return;
  if (PlayerPrefs::GetInt(pref_keys::dayUnlock(day)) == 0)
    state->InActive_state();
  else if (PlayerPrefs::GetInt(pref_keys::dayCollected(day)) != 0)
    state->Collected_state();
  else
    state->Active_state();
}

void Daily_Reward_Controller::Set_Day() {
  const int day = PlayerPrefs::GetInt(pref_keys::Days);
  // A stored day outside the calendar is ignored, so no flag is written for a day without a card.
  if (day >= 1 && day <= kDays) PlayerPrefs::SetInt(pref_keys::dayUnlock(day), 1);
}

void Daily_Reward_Controller::claim(int day) {
  if (PlayerPrefs::GetInt(pref_keys::dayUnlock(day)) != 1) return;
  const bool lastDay = day == kDays;
  if (lastDay) clickFeedback();
  // Must be stored before UnlockCheck() below, which recomputes the locks from these collected
  // flags.
  PlayerPrefs::SetInt(pref_keys::dayCollected(day), 1);
  if (!lastDay) {
    Larkspur::Singleton<AnalyticsEvents>::Instance()->DailyRward(std::to_string(day));
    clickFeedback();
  }
  giveReward(day);
  if (!lastDay) {
    Larkspur::Singleton<DailyRewardLocker>::Instance()->UnlockCheck();
    PlayerPrefs::SetString(pref_keys::Firsttime, "no");
  }
  auto* state = button(day);
  if (state) state->Collected_state();
  // Runs after the present is given, so the scene's handler sees the store already updated. Day 2,
  // a food, passes true; day 1, with 400 cash, passes false and the popup can stay open.
  if (onClaimed) onClaimed(day, closesPopup(day));
  if (auto* clickable = state ? state->gameObject().GetComponent<eng::Button>() : nullptr) clickable->setEnabled(false);
}

void Daily_Reward_Controller::giveReward(int day) {
  // Cash days return early, so the food and clothes lookups run just for the other days. A day
  // that matches neither gives nothing.
  if (const int cash = cashOf(day); cash > 0) {
    // The effect needs a card to start from; without one it is skipped and the cash is still added
    // below.
    if (auto* state = button(day)) Larkspur::Singleton<CashSpawner>::Instance()->SpawnCashEFFect(state->gameObject());
    if (auto* controller = UIController::instace.get()) controller->AddCash(cash);
    return;
  }
  auto* foods = Larkspur::Singleton<AllFoods>::Instance();
  if (const auto food = content::foodOfDay(day)) {
    foods->SetFood(*food);
    foods->updateFoodList(*food);
  } else if (const auto clothes = content::clothesOfDay(day)) {
    foods->SetCloth(*clothes);
  }
}
