#pragma once
// The last step of an order: the customer eats the dish piece by piece (one tap a piece, or
// all at once), then the review popup fixes stars, tip and payment, and claiming or doubling
// the payment sends the cash to the counter and the player back to the main menu.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "platform/list_record.h"
#include "ui/rewarded_offer_owner.h"

namespace eng {
class Label;
class ParticleSystem;
class PopupAnimator;
class RectTransform;
}  // namespace eng

class FinalCustumer_Review;

// Doubling the payment is its rewarded offer.
class EatingController : public RewardedOfferOwner {
 public:
  static constexpr const char* kPlacement = "6_Eating Scene_Claim2xReward";
  static constexpr float kAllOnceShownY = 287;  // on-screen anchored y of the all-at-once button

  // The boy (1) and the girl (2) with their face overlays.
  eng::Ref<eng::GameObject> Charater_1, Charater_2;
  eng::Ref<eng::GameObject> Eye_1, Mouth_1, Open_1;
  eng::Ref<eng::GameObject> Eye_2, Mouth_2, Open_2;

  bool AllowToEat = false;
  eng::Ref<eng::GameObject> Mouth_Pos;
  eng::Ref<eng::GameObject> Temp;  // its x is tweened only to time the chewing
  eng::Ref<eng::GameObject> FoodHolder;
  std::vector<eng::Ref<eng::GameObject>> tempobj;  // pieces not yet fed by tap
  eng::Ref<eng::GameObject> EatAllOnce;
  eng::Ref<eng::ParticleSystem> particlesEat, particlesWind;
  int Count = 0;
  int TotalCount = 0;
  eng::Ref<eng::RectTransform> btnAllOnce;
  eng::Ref<eng::GameObject> Ind;
  bool once = false;
  std::vector<std::string> Messages;
  std::vector<std::string> Reviews;
  eng::Ref<FinalCustumer_Review> finalrevie;
  bool Startit = false;
  eng::Ref<eng::Label> txPrice, txTip, txMessageReview;
  int tipValue = 0;
  eng::Ref<eng::GameObject> Btn_Clamit, Btn_Doubleit;
  eng::Ref<eng::GameObject> cashbar;

  // The star rule: spice and ingredients both right 3, one of them 2, else 1.
  static int StarsFor(int spieceOk, int itemFound);

  void Awake() override;
  void Start() override;
  void Update() override;

  void delayAtive();
  void delayAtive2();
  void ClickAllAtOnce();
  void MoveFood(eng::GameObject& food);
  void MoveFood2(eng::GameObject& food);
  void OpenRevie();
  void ClaimIt();
  void DoubleIt();
  void ones();
  void ones2();

 protected:
  const char* placement() const override { return kPlacement; }
  void reward() override;

 private:
  enum class Face { Idle, Biting, Chewing };
  void showFace(Face face);
  bool boyShown() const;
  void showMessage();
  void tapFood();
  void chewAfterBite();
  eng::Sequence chew();
  // Both choices end alike: the buttons go, the counter shows, the menu loads in 2 s. Only
  // the first choice counts: an order is paid once, however the taps and the video end.
  void leaveWithPayment(const char* creditOperation);
  bool paymentChosen_ = false;
  void credit(const eng::Ref<eng::GameObject>& from, int amount);

  static eng::Sequence gulp(eng::Ref<EatingController> self);
};
