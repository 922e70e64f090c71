#pragma once
// The order's requirement: the spice level and three different required foods, drawn from the
// unlocked foods when the order is accepted, stored for the kitchen scenes, and shown as one
// picture per slot. Reached through Larkspur::Singleton<ReqirmentSetter>::Instance().
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"
#include "toolkit/singleton.h"

class ReqirmentSetter : public Larkspur::Singleton<ReqirmentSetter> {
 public:
  // The picture of food i in the first, second and third slot, indexed by food identifier.
  // Their length is the scene's number of food kinds.
  std::vector<eng::Ref<eng::GameObject>> Req1;
  std::vector<eng::Ref<eng::GameObject>> Req2;
  std::vector<eng::Ref<eng::GameObject>> Req3;
  std::vector<int> indexList;    // the unlocked foods, as read from "foodlist"
  std::vector<int> choiceIndex;  // the three required foods in slot order
  bool LoadRequirmentatStart = false;
  int SpiceLevel = 0;
  eng::Ref<eng::Label> txSpiece;

  void Start() override;

  void SetRequirment();
  void LoadRequirement();

  int foodKinds() const;

 private:
  bool isFoodKind(int food) const;
  void showChoice();
  void showSpiceLevel();
};
