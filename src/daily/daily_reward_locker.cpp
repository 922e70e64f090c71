/*
 * Sets each lock overlay from the collected flag of its day, then has the item records read the
 * overlays again. It runs at start and once more within each claim of days 1 to 9.
 */
#include "daily/daily_reward_locker.h"

#include "daily/daily_reward_base.h"
#include "engine/log.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

void DailyRewardLocker::Start() { UnlockCheck(); }

void DailyRewardLocker::UnlockCheck() {
  for (std::size_t i = 0; i < dailyLocks.size(); ++i) {
    const auto& lock = dailyLocks[i];
    const bool collected = PlayerPrefs::GetInt(pref_keys::dayCollected(lock.ItemDay)) == 1;
    if (auto* overlay = lock.Lock.get()) overlay->SetActive(!collected);
    // The position counts from 0, so a list of five locks refreshes records 0 and 1 only.
    if (i == 4 || i == 6) refresh(0, 1);
    if (i == 5 || i == 7) refresh(2, 3);
  }
}

void DailyRewardLocker::refresh(std::size_t first, std::size_t second) {
  for (std::size_t i : {first, second}) {
    auto* item = i < dailybase.size() ? dailybase[i].get() : nullptr;
    if (item)
      item->UpdateDailyRewardState();
    else
      eng::log::error("daily locks: no item record at position " + std::to_string(i) + " to refresh");
  }
}
