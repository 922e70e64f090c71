// The day-gated locks on items of their own: overlays from the collected keys, and the item
// records refreshed by the locker's pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/daily_reward_base.h"
#include "daily/daily_reward_locker.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "unlocks/item_infos.h"

namespace {

using eng::GameObject;

// The members are references into one game object, its two overlay children and its two
// components, so an Item is usable only while those objects live.
struct Item {
  GameObject& object;
  GameObject& lock;
  GameObject& owned;
  ItemInfos& record;
  DailyRewardBase& base;
};

struct DailyRewardLockerTest : ::testing::Test {
  // The sink captures this fixture and keeps only lines of level Error. The sink it replaces is
  // kept so that the destructor can put it back; left installed, it would write into a destroyed
  // vector.
  DailyRewardLockerTest() {
    PlayerPrefs::Use(&store);
    previousSink = eng::log::setSink([this](eng::log::Level level, std::string_view line) {
      if (level == eng::log::Level::Error) errors.emplace_back(line);
    });
  }
  ~DailyRewardLockerTest() override {
    eng::log::setSink(previousSink);
    PlayerPrefs::Use(nullptr);
  }

  // An item as a shop builds it: a record that says "for sale", its lock overlay shown.
  Item& item(const std::string& name) {
    auto object = GameObject::Create(name);
    auto& lock = *GameObject::Create("Lock", object.get());
    auto& owned = *GameObject::Create("Owned", object.get());
    auto& record = object->AddComponent<ItemInfos>();
    // Both flags start out true so that expectLocked, which wants them false, proves that a
    // refresh rewrote the record and not merely that the defaults were left alone.
    record.isBuy = true;
    record.isWatchad = true;
    auto& base = object->AddComponent<DailyRewardBase>();
    base.isLock = eng::Ref<GameObject>(&lock);
    base.isOwned = eng::Ref<GameObject>(&owned);
    // Each Item sits behind its own pointer because tests keep the returned reference while adding
    // more items; growing the vector moves the pointers, not the Items.
    items.push_back(std::make_unique<Item>(Item{*object, lock, owned, record, base}));
    return *items.back();
  }
  DailyRewardLocker& locker() { return *Larkspur::Singleton<DailyRewardLocker>::Instance(); }
  // Only the stored key changes here. A test that wants the locks to follow must afterwards start
  // the locker or call UnlockCheck.
  void collect(int day) { PlayerPrefs::SetInt("Day" + std::to_string(day) + "_collected", 1); }

  MemoryPreferenceStore store;
  eng::log::Sink previousSink;
  std::vector<std::string> errors;
  std::vector<std::unique_ptr<Item>> items;
  eng::Engine engine;
};

// Lock and owned must be exact opposites, in the overlays as well as in the record, and the two
// sale flags must be cleared in either state.
void expectLocked(const Item& item, bool locked) {
  SCOPED_TRACE(item.object.name);
  EXPECT_EQ(item.lock.activeSelf(), locked);
  EXPECT_EQ(item.owned.activeSelf(), !locked);
  EXPECT_EQ(item.record.isLock, locked);
  EXPECT_EQ(item.record.isOwned, !locked);
  EXPECT_FALSE(item.record.isBuy);
  EXPECT_FALSE(item.record.isWatchad);
}

// The locker's eight entries as the main menu orders them: four clothes items, then food 4 and
// food 7 of the first item list, then of the second.
TEST_F(DailyRewardLockerTest, AClaimReleasesItsItemsWithoutAReloadAndADayThatNeverComesLocksForEver) {
  std::vector<Item*> clothes;
  for (int i = 0; i < 4; ++i) clothes.push_back(&item("Cloth" + std::to_string(i)));
  Item& food4 = item("Food4");
  Item& food7 = item("Food7");
  Item& food4Again = item("Food4 in the second list");
  Item& food7Again = item("Food7 in the second list");
  Item& never = item("Day 11 item");
  auto& lockerObject = *GameObject::Create("DailyRewardLocker");
  auto& gate = lockerObject.AddComponent<DailyRewardLocker>();
  // Clothes item i waits for day 6 + i, so the four cover days 6 to 9 and item 1 opens on day 7.
  for (int i = 0; i < 4; ++i) gate.dailyLocks.push_back({"clothes", 6 + i, eng::Ref<GameObject>(&clothes[i]->lock)});
  // These take entries 4 to 7, with days 2, 3, 2, 3.
  for (auto* food : {&food4, &food7, &food4Again, &food7Again})
    gate.dailyLocks.push_back({food->object.name, food == &food4 || food == &food4Again ? 2 : 3,
                               eng::Ref<GameObject>(&food->lock)});
  gate.dailyLocks.push_back({"never", 11, eng::Ref<GameObject>(&never.lock)});
  // The records are ordered by day, not by list as the locks above are: both food 4 records come
  // first, then both food 7 records. Mixing up the two orders would refresh a record against the
  // wrong day.
  for (auto* food : {&food4, &food4Again, &food7, &food7Again}) gate.dailybase.emplace_back(&food->base);

  // Stored before the first step, so the locker's own start has to pick up day 2 without a call to
  // UnlockCheck.
  collect(2);
  engine.step(1 / 60.f);  // the locker and the items start
  EXPECT_EQ(&locker(), &gate);
  expectLocked(food4, false);
  expectLocked(food4Again, false);
  expectLocked(food7, true);
  expectLocked(food7Again, true);
  for (auto* cloth : clothes) EXPECT_TRUE(cloth->lock.activeSelf());

  collect(7);
  // Day 3 is food 7's day. Both keys are written before a single check, which must therefore
  // release several items at once.
  collect(3);
  locker().UnlockCheck();
  expectLocked(food7, false);
  expectLocked(food7Again, false);
  EXPECT_TRUE(clothes[0]->lock.activeSelf());
  EXPECT_FALSE(clothes[1]->lock.activeSelf()) << "day 7 brings clothes item 1";

  // All ten days are collected, yet the entry for day 11 has no matching key and must keep its
  // overlay.
  for (int day = 1; day <= 10; ++day) collect(day);
  locker().UnlockCheck();
  EXPECT_TRUE(never.lock.activeSelf()) << "there is no day 11";
  // This record was not put into dailybase, so it is refreshed by hand to compare the whole item.
  never.base.UpdateDailyRewardState();
  expectLocked(never, true);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DailyRewardLockerTest, ALockerWithoutLocksChecksNothing) {
  GameObject::Create("DailyRewardLocker")->AddComponent<DailyRewardLocker>();
  locker().UnlockCheck();
  EXPECT_TRUE(errors.empty());
}

// Set-up errors are logged, not crashed on: too few records for the refresh pairs, no record.
TEST_F(DailyRewardLockerTest, MissingRecordsAreSetUpErrorsWithALine) {
  auto& gate = GameObject::Create("DailyRewardLocker")->AddComponent<DailyRewardLocker>();
  // The entries carry empty overlay references, and dailybase stays empty, so the check has
  // neither overlays nor records to work on.
  for (int i = 0; i < 5; ++i) gate.dailyLocks.push_back({"item", 2, {}});
  gate.UnlockCheck();
  EXPECT_EQ(errors.size(), 2u);

  // Cleared so that the count below covers the bare object alone, which has no ItemInfos; its line
  // must quote the object's name.
  errors.clear();
  auto& bare = GameObject::Create("Bare")->AddComponent<DailyRewardBase>();
  bare.UpdateDailyRewardState();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"Bare\""), std::string::npos) << errors[0];
}

}  // namespace
