#pragma once
// The stars of the review popup: each time the popup shows, the order's stars light one by one
// and then the claim button fades in. Everything waits on real time, since the popup stops
// game time.
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

class FinalCustumer_Review : public eng::Component {
 public:
  int TotalStar = 0;
  float ActiveTime = 0.5f;          // before the first star
  float StartDelaySpeed = 0.6f;     // between stars
  float ClaimBtnActiveTime = 2.5f;  // after the last star's own pause, before the claim button
  std::vector<eng::Ref<eng::GameObject>> Stars;
  eng::Ref<eng::GameObject> Btn_Claim;
  eng::Ref<eng::Image> Btn_Claim_img;
  eng::Ref<eng::Label> Btn_Claim_Tx;

  void OnEnable() override;
  // The payment is chosen (claimed or doubled): the stars stop and the claim button, hidden
  // by then, never comes back.
  void Settle();

 private:
  bool settled_ = false;
  // Only one star sequence runs: showing the popup again starts it over.
  static eng::Sequence lightStars(eng::Ref<FinalCustumer_Review> self);
  void setClaimAlpha(float alpha, float duration);
};
