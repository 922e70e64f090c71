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
#include "scenes/shop_setup.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "unlocks/food_table.h"
#include "unlocks/item_infos.h"
#include "unlocks/outfit_table.h"

namespace scenes {

namespace {

using eng::GameObject;

constexpr eng::Vec3 kNudge{0.25f, 0.25f, 0};
constexpr float kNudgeSeconds = 0.35f;

// The locker refreshes the shop's records at fixed places of its list, which hold when the
// calendar gives four outfits (entries 0 to 3) and two foods (entries 4 to 7, both lists).
static_assert(content::countOutfits(content::OutfitUnlock::Day) == 4 && content::countFoods(content::FoodUnlock::Day) == 2,
              "the day-gated locker's refresh places expect four calendar outfits and two calendar foods");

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

  // Entries 0 to 3: the calendar's outfits, clothes item 0 first.
  for (int tab = 0; tab < kDressUpTabs; ++tab)
    for (int number = 1; number <= kDressUpOptions; ++number) {
      const content::Outfit& outfit = content::outfit(tab, number);
      if (outfit.unlock != content::OutfitUnlock::Day) continue;
      const DressUpOption& option = wardrobe.options[tab][number - 1];
      ENG_CHECK(option.lockOverlay && option.lockButton && option.lockIcon,
                "wardrobe tab " + std::to_string(tab) + " has no day lock");
      locker.dailyLocks.push_back({outfit.name, outfit.day, eng::Ref<GameObject>(option.lockOverlay)});
      if (option.lockButton && option.lockIcon) answerLocked(*option.lockButton, *option.lockIcon);
    }

  // Entries 4 to 7: the day foods of the first item list, then of the second. The locker
  // refreshes the records by those positions: the first day food's two after entries 4 and 6,
  // the second's after entries 5 and 7.
  std::vector<int> dayFoods;
  for (int food = 0; food < content::kFoodCount; ++food)
    if (content::food(food).unlock == content::FoodUnlock::Day) dayFoods.push_back(food);
  for (const auto* list : {&shop.grid, &shop.shelf})
    for (int food : dayFoods) {
      const ShopItem& item = (*list)[static_cast<std::size_t>(food)];
      ENG_CHECK(item.dayLock != nullptr, "food " + std::to_string(food) + " has no day badge in one of its lists");
      locker.dailyLocks.push_back({content::food(food).name, content::food(food).day, eng::Ref<GameObject>(item.dayLock)});
    }
  for (int food : dayFoods)
    for (const auto* list : {&shop.grid, &shop.shelf})
      locker.dailybase.emplace_back(&dayGated((*list)[static_cast<std::size_t>(food)]));
}

}  // namespace scenes
