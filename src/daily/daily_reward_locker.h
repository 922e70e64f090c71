#pragma once
// The shop and dress-up items that the calendar gives: each stays behind its lock overlay until
// the day that brings it has been claimed. The locks keep no state of their own; every check
// recomputes them from the stored "Day<N>_collected" keys, which only ever go from 0 to 1.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "toolkit/singleton.h"

class DailyRewardBase;

struct DailyLock {
  std::string ItemName;  // for the scene's author; nothing reads it
  int ItemDay = 0;       // the calendar day whose claim unlocks the item
  eng::Ref<eng::GameObject> Lock;
};

class DailyRewardLocker : public Larkspur::Singleton<DailyRewardLocker> {
 public:
  std::vector<DailyLock> dailyLocks;
  // The item records refreshed after their locks change, by the pairs fixed in UnlockCheck.
  std::vector<eng::Ref<DailyRewardBase>> dailybase;

  void Start() override;

  // Applies every lock in list order; after entries 4 and 6 it refreshes dailybase 0 and 1,
  // after entries 5 and 7 dailybase 2 and 3.
  void UnlockCheck();

 private:
  void refresh(std::size_t first, std::size_t second);
};
