#pragma once
// The customer waiting in the main menu: who it is (boy or girl), whether the order is a VIP
// order (every third one), its price, and the player's answers: accept, skip, or start a VIP
// order through a rewarded advertisement. The order lasts across scenes only in the store.
#include "engine/object.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "ui/rewarded_offer_owner.h"

// The VIP start is its rewarded offer.
class OrderManager : public RewardedOfferOwner {
 public:
  static constexpr const char* kVipPlacement = "2_Main Menu_StartVipLevel";

  // The two customer looks and the two presentations; exactly one of each pair is shown.
  eng::Ref<eng::GameObject> male;
  eng::Ref<eng::GameObject> female;
  eng::Ref<eng::GameObject> nonVipCustumer;
  eng::Ref<eng::GameObject> vipCustumer;
  int Prices = 0;
  eng::Ref<eng::Label> txPrice;
  // Whether the order made in this scene is a VIP order; not stored, so false at every start.
  bool IsCumtumerVip = false;

  void Awake() override;
  void Start() override;

  void SetNewOrder();
  void AllowNeworder();
  void ChoiceGender();
  void DecideCutmerVip();
  void ChoicePrice();
  void SkipOrder();
  void delaychange();
  void SwitchScene();

 protected:
  const char* placement() const override { return kVipPlacement; }
  // The order starts as if accepted.
  void reward() override;

 private:
  void showGender(bool isMale);
  void showPresentation();
  void showPrice(int price);
};
