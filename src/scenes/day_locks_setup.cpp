#include "scenes/day_locks_setup.h"

#include <string>
#include <vector>

#include "daily/daily_reward_base.h"
#include "daily/daily_reward_locker.h"
#include "engine/check.h"
#include "engine/node_tweens.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "scenes/dress_up_setup.h"
#include "scenes/food_catalogue.h"
#include "scenes/shop_setup.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "unlocks/item_infos.h"

namespace scenes {

namespace {

using eng::GameObject;

constexpr int kDayOption = 4;  // the wardrobe option each tab keeps for the calendar
constexpr eng::Vec3 kNudge{0.25f, 0.25f, 0};
constexpr float kNudgeSeconds = 0.35f;

// A tap on a locked option is answered with a click and a wobble of its calendar, so a child
// sees it is not ready yet. The wardrobe stops game time, so the wobble runs on real time.
void answerLocked(eng::Button& lockButton, GameObject& icon) {
  lockButton.onClick.AddListener([icon = eng::Ref<GameObject>(&icon)] {
    Larkspur::PreSounds::Play(0);
    Larkspur::PreVibration::VibrationType(1, false);
    auto* live = icon.get();
    if (!live) return;
    eng::DOKill(*live);
    live->setLocalScale({1, 1, 1});
    eng::DOPunchScale(*live, kNudge, kNudgeSeconds).SetUpdate(true);
  });
}

// The shop food's record follows its day badge.
DailyRewardBase& dayGated(const ShopItem& item) {
  auto& base = item.object.AddComponent<DailyRewardBase>();
  base.isLock = eng::Ref<GameObject>(item.dayLock);
  base.isOwned = eng::Ref<GameObject>(&item.owned);
  return base;
}

}  // namespace

void setupDayLocks(const ShopItems& shop, const DressUpItems& wardrobe) {
  auto& locker = GameObject::Create("DailyRewardLocker")->AddComponent<DailyRewardLocker>();

  // Entries 0 to 3: clothes item N, given on day 6 + N, is option 4 of tab N.
  for (int tab = 0; tab < kDressUpTabs; ++tab) {
    const DressUpOption& option = wardrobe.options[tab][kDayOption - 1];
    ENG_CHECK(option.lockOverlay && option.lockButton && option.lockIcon,
              "wardrobe tab " + std::to_string(tab) + " has no day lock");
    locker.dailyLocks.push_back({"clothes item " + std::to_string(tab), kDressUpDays[tab],
                                 eng::Ref<GameObject>(option.lockOverlay)});
    if (option.lockButton && option.lockIcon) answerLocked(*option.lockButton, *option.lockIcon);
  }

  // Entries 4 to 7: the day foods of the first item list, then of the second. The locker
  // refreshes the records by those positions: the first day food's two after entries 4 and 6,
  // the second's after entries 5 and 7.
  std::vector<int> dayFoods;
  for (const ShopItem& item : shop.grid)
    if (item.dayLock) dayFoods.push_back(item.food);
  ENG_CHECK(dayFoods.size() == 2, "the shop has " + std::to_string(dayFoods.size()) + " day foods instead of two");
  for (const auto* list : {&shop.grid, &shop.shelf})
    for (int food : dayFoods) {
      const ShopItem& item = (*list)[static_cast<std::size_t>(food)];
      ENG_CHECK(item.dayLock != nullptr, "food " + std::to_string(food) + " has no day badge in one of its lists");
      locker.dailyLocks.push_back({kFoodCatalogue[food].name, item.record.Days, eng::Ref<GameObject>(item.dayLock)});
    }
  for (int food : dayFoods)
    for (const auto* list : {&shop.grid, &shop.shelf})
      locker.dailybase.emplace_back(&dayGated((*list)[static_cast<std::size_t>(food)]));
}

}  // namespace scenes
