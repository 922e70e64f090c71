#pragma once
// Items locked until the player watches a rewarded ad; one text key per item
// (SelectionSeceneName + position from 0: "Lock" or "UnLock", any other text counts as
// unlocked). Both run the rewarded-offer flow (offer popup, facade request, the reward at the
// end of the frame, the error popup for 1.5 s when no ad could be shown).
//
//   WatchAdManager_Cloth: a lock overlay per dress-up item, removed for good by an ad.
//   WatchAdManager_Items: the two ItemInfos records (one per item list) of each ad-locked
//     food; an ad marks both owned and adds the food to the unlocked-food list (position p
//     unlocks the p-th video food of the food table).
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/popup_animator.h"
#include "engine/ref.h"
#include "ui/rewarded_offer_owner.h"
#include "unlocks/item_infos.h"

class WatchAdManager_Cloth : public RewardedOfferOwner {
 public:
  static constexpr const char* kPlacement = "2_Main Menu_DressUpItem";

  bool LockToItems = true;
  int LockActive = 1;
  std::string SelectionSeceneName;
  std::vector<eng::Ref<eng::GameObject>> LockItems;
  int ClickOnItem = 1;

  void Start() override;
  // The offer button of dress-up item i (counted from 1).
  void OpenWatchPopup(int i);

 protected:
  const char* placement() const override { return kPlacement; }
  void reward() override;
};

class WatchAdManager_Items : public RewardedOfferOwner {
 public:
  static constexpr const char* kPlacement = "2_Main Menu_FoodItem";
  // The food each position unlocks; other positions unlock none.
  static std::optional<int> FoodOf(int position);

  bool LockToItems = true;
  int LockActive = 1;
  std::string SelectionSeceneName;
  std::vector<eng::Ref<ItemInfos>> LockItems;   // the first item list's records
  std::vector<eng::Ref<ItemInfos>> LockItems2;  // the same foods in the second list
  int ClickOnItem = 1;

  void Start() override;
  // The offer button of food i (counted from 1), bound together with OpenWatchPopup.
  void SetClickIndex(int i);

 protected:
  const char* placement() const override { return kPlacement; }
  void reward() override;

 private:
  void markRecords(int position, bool locked);
};
