/*
 * Tests how an item's lock turns its settings, two stored keys and the player's level into one
 * state. That state shows in two places, the badges on the item and the flags in its ItemInfos
 * record, and the two are checked separately because they can change at different moments. The
 * fixture builds one item by hand with a price of 250 and a required level of 3; the tests alter
 * the lock or the keys, call UpdateLockState() and compare the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "unlocks/item_infos.h"
#include "unlocks/state_lock.h"

namespace {

constexpr float kFrame = 1 / 60.f;
// Lies outside the values 0 and 1 that the tests store as price keys, so it can stand for a key
// not yet written.
constexpr int kAbsent = -1;

// One food button: its record, its lock and the three badges, in an otherwise empty scene.
struct StateLockTest : ::testing::Test {
  StateLockTest() {
    PlayerPrefs::Use(&store);
    engine.registerScene("2_Main Menu", [] {});
    engine.LoadSceneNow(0);
    auto item = eng::GameObject::Create("Food3");
    infos = &item->AddComponent<ItemInfos>();
    lock = &item->AddComponent<StateLock>();
    priceBadge = eng::GameObject::Create("Price", item.get()).get();
    levelBadge = eng::GameObject::Create("Level", item.get()).get();
    ownedBadge = eng::GameObject::Create("Owned", item.get()).get();
    lock->price = eng::Ref<eng::GameObject>(priceBadge);
    lock->level = eng::Ref<eng::GameObject>(levelBadge);
    lock->owned = eng::Ref<eng::GameObject>(ownedBadge);
    // With stored keys on, the two names below hold 1 while the level or the price is outstanding
    // and 0 once it is settled.
    lock->useStoredKeys = true;
    lock->playerpreflevelName = "Food3Level";
    lock->playerpreflevellPrice = "Food3Price";
    lock->ispriced = true;
    lock->islevel = true;
    lock->levelnumber = 3;
    lock->itemPrice = 250;
  }
  ~StateLockTest() override { PlayerPrefs::Use(nullptr); }

  // Which badge shows, as one word ("" when none or several).
  std::string badge() const {
    // The flags add up as 0 or 1, so any sum but 1 means that no badge or several are showing.
    const bool p = priceBadge->activeSelf(), l = levelBadge->activeSelf(), o = ownedBadge->activeSelf();
    if (p + l + o != 1) return "";
    return p ? "price" : l ? "level" : "owned";
  }
  // Reads the record instead of the badges, and tells no flag apart from several so that a failure
  // says which it was.
  std::string state() const {
    const int set = infos->isOwned + infos->isLock + infos->isBuy + infos->isWatchad;
    if (set != 1) return set == 0 ? "none" : "several";
    return infos->isOwned ? "owned" : infos->isLock ? "locked" : infos->isBuy ? "for sale" : "watch ad";
  }

  MemoryPreferenceStore store;
  eng::Engine engine;
  ItemInfos* infos = nullptr;
  StateLock* lock = nullptr;
  eng::GameObject* priceBadge = nullptr;
  eng::GameObject* levelBadge = nullptr;
  eng::GameObject* ownedBadge = nullptr;
};

TEST_F(StateLockTest, TheKeyedStateTableDecidesBadgeRecordAndLevelKey) {
  struct Case {
    bool islevel;
    int progressLevel;
    int priceKey;  // kAbsent: not stored yet
    const char* badge;
    const char* state;
    int levelKey;  // stored after the refresh
  };
  // Level 2 is below 3, so the item stays locked even when its price key is already 0. At level 3
  // the price key decides: 0 is owned, while 1 or absent is for sale. Without a level condition
  // the level key just keeps the 1 it was created with.
  const std::vector<Case> cases{
      {true, 2, kAbsent, "level", "locked", 1},  {true, 2, 0, "level", "locked", 1},
      {true, 3, kAbsent, "price", "for sale", 0}, {true, 7, 1, "price", "for sale", 0},
      {true, 3, 0, "owned", "owned", 0},          {false, 1, kAbsent, "price", "for sale", 1},
      {false, 1, 0, "owned", "owned", 1},
  };
  for (const auto& c : cases) {
    // Each row gets an empty store, so keys written for one row cannot decide the next.
    MemoryPreferenceStore fresh;
    PlayerPrefs::Use(&fresh);
    PlayerPrefs::SetInt("ProgreesLevel", c.progressLevel);
    if (c.priceKey != kAbsent) PlayerPrefs::SetInt("Food3Price", c.priceKey);
    lock->islevel = c.islevel;
    lock->UpdateLockState();
    const std::string label = "islevel " + std::to_string(c.islevel) + ", level " + std::to_string(c.progressLevel) +
                              ", price key " + std::to_string(c.priceKey);
    EXPECT_EQ(badge(), c.badge) << label;
    EXPECT_EQ(state(), c.state) << label;
    EXPECT_EQ(PlayerPrefs::GetInt("Food3Level"), c.levelKey) << label;
    // The refresh creates a missing price key as 1 but leaves a stored one alone, so a paid item
    // is not put up for sale again.
    EXPECT_EQ(PlayerPrefs::GetInt("Food3Price"), c.priceKey == kAbsent ? 1 : c.priceKey) << label;
    // The row's store is about to be destroyed, so PlayerPrefs must point back to the fixture's
    // first. The checks above use EXPECT, which carries on after a failure, so this line is still
    // reached.
    PlayerPrefs::Use(&store);
  }
}

TEST_F(StateLockTest, StartingWritesTheLabelsAndTheLockedState) {
  eng::Label* price = &eng::CreateUIObject("Price", nullptr)->AddComponent<eng::Label>();
  eng::Label* level = &eng::CreateUIObject("Level", nullptr)->AddComponent<eng::Label>();
  lock->txPrice = eng::Ref<eng::Label>(price);
  lock->txLevel = eng::Ref<eng::Label>(level);
  // No explicit refresh here: the lock's own start writes the labels and works out the state. The
  // absent progress level reads as 0, below 3, hence locked.
  engine.step(kFrame);
  EXPECT_EQ(price->text, "250");
  EXPECT_EQ(level->text, "Unlock At lv 3");
  EXPECT_EQ(PlayerPrefs::GetInt("ProgreesLevel"), 0);  // read, not created
  EXPECT_EQ(badge(), "level");
  EXPECT_EQ(state(), "locked");
}

TEST_F(StateLockTest, AnUnpricedLockCreatesItsKeysAndTouchesNothingElse) {
  lock->ispriced = false;
  infos->isWatchad = true;
  // Hidden beforehand so that a refresh touching the badges would show. The other two are still on
  // from their creation, and all three must stay that way.
  priceBadge->SetActive(false);
  lock->UpdateLockState();
  EXPECT_EQ(PlayerPrefs::GetInt("Food3Level"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Food3Price"), 1);
  EXPECT_EQ(state(), "watch ad");
  EXPECT_FALSE(priceBadge->activeSelf());
  EXPECT_TRUE(levelBadge->activeSelf());
  EXPECT_TRUE(ownedBadge->activeSelf());
}

TEST_F(StateLockTest, WithoutKeysThePriceWinsOverOwnedAndNoKeyIsWritten) {
  lock->useStoredKeys = false;
  // Owned and priced are both set, and the price wins. Only when ispriced is cleared does isOwned
  // come through.
  lock->isOwned = true;
  lock->UpdateLockState();
  EXPECT_EQ(badge(), "price");
  EXPECT_EQ(state(), "for sale");
  lock->ispriced = false;
  lock->UpdateLockState();
  EXPECT_EQ(badge(), "owned");
  EXPECT_EQ(state(), "owned");
  // The key names are still set from the fixture, so their absence shows that the lock did not use
  // them.
  EXPECT_FALSE(PlayerPrefs::HasKey("Food3Level"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Food3Price"));
}

TEST_F(StateLockTest, ABoughtItemIsOwnedWithOrWithoutItsLevel) {
  PlayerPrefs::SetInt("ProgreesLevel", 3);
  for (bool islevel : {true, false}) {
    // Puts the item back to unpaid; the first pass leaves 0 here, and the second would otherwise
    // start out owned.
    PlayerPrefs::SetInt("Food3Price", 1);
    lock->islevel = islevel;
    lock->UpdateLockState();
    ASSERT_EQ(state(), "for sale") << islevel;
    // Changes the badge at once but not the record, so callers that read the record must refresh
    // the lock afterwards.
    lock->unlockItem();
    EXPECT_EQ(badge(), "owned") << islevel;
    EXPECT_EQ(state(), "for sale") << islevel;  // the record waits for the caller's refresh
    EXPECT_EQ(PlayerPrefs::GetInt("Food3Level"), 0) << islevel;
    lock->UpdateLockState();
    EXPECT_EQ(badge(), "owned") << islevel;
    EXPECT_EQ(state(), "owned") << islevel;
    EXPECT_EQ(PlayerPrefs::GetInt("Food3Price"), 0) << islevel;
  }
}

}  // namespace
