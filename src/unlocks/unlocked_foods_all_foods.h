#pragma once
// The foods a customer may order ("foodlist", in unlock order) and the one-time unlock
// announcements of foods and clothes items. One in the main menu, reached through
// Larkspur::Singleton<AllFoods>::Instance().
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "toolkit/singleton.h"

class AllFoods : public Larkspur::Singleton<AllFoods> {
 public:
  // Scene settings. foodIndex is the unlocked list of a fresh install (at least three
  // different foods, so an order can always draw its three); Foods and Cloths are the
  // pictures of the unlock popup, by food and clothes number.
  std::vector<int> foodIndex;
  std::vector<eng::Ref<eng::GameObject>> Foods;
  std::vector<eng::Ref<eng::GameObject>> Cloths;

  void Start() override;

  // The foods a customer may order: the stored list, or in a run whose stored list cannot be
  // read, this scene's list (the initial one).
  static std::vector<int> UnlockedFoods();

  // Unlocks food `idex`: appended as it is, so a second unlock gives a second entry.
  void updateFoodList(int idex);
  // Announces food i / clothes item i with the item-unlock popup, the first time only.
  void SetFood(int i);
  void SetCloth(int i);

 private:
  void loadOrCreateFoodList();
  // When `introKey` is due: shows picture `i` of `pictures` alone in the unlock popup, opens
  // it and marks the key as shown. Without the picture or the popup it logs and stays due.
  void announce(std::vector<eng::Ref<eng::GameObject>>& pictures, int i, const std::string& introKey, bool trace);
};
