/*
 * Plays the stars of the review popup and then brings in the claim button. Enabling the popup
 * starts lightStars afresh, which resets stars and button before its first wait. Settle ends the
 * sequence for good once a payment is chosen.
 */
#include "serving/review_final_customer.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"

namespace {

constexpr int kCheerSound = 32;
constexpr int kStarSound = 33;
constexpr float kClaimFadeSeconds = 0.5f;

// A real-time fade of a graphic's alpha (the popup has stopped game time).
void fadeAlpha(eng::Graphic& graphic, float alpha, float duration) {
  eng::Ref<eng::Graphic> target(&graphic);
  auto& tweens = eng::Engine::current().tweens();
  // An earlier fade still running would write the same alpha, so it is stopped first.
  tweens.Kill(&graphic);
  tweens
      .To<float>(
          eng::TweenTarget::of(graphic), [target] { return target->color.a; },
          [target](float a) { target->color.a = a; }, alpha, duration)
      .SetUpdate(true);
}

}  // namespace

void FinalCustumer_Review::OnEnable() {
  Larkspur::PreSounds::Play(kCheerSound);
  Larkspur::PreVibration::VibrationType(2, false);
  StopAllCoroutines();
  StartCoroutine(lightStars(eng::Ref<FinalCustumer_Review>(this)));
}

void FinalCustumer_Review::Settle() {
  // The flag outlasts the stopped sequence: if the popup is enabled again, the stars replay but
  // the button stays hidden.
  settled_ = true;
  StopAllCoroutines();
}

void FinalCustumer_Review::setClaimAlpha(float alpha, float duration) {
  if (auto* image = Btn_Claim_img.get()) fadeAlpha(*image, alpha, duration);
  if (auto* text = Btn_Claim_Tx.get()) fadeAlpha(*text, alpha, duration);
}

eng::Sequence FinalCustumer_Review::lightStars(eng::Ref<FinalCustumer_Review> self) {
  if (auto* claim = self->Btn_Claim.get()) claim->SetActive(false);
  self->setClaimAlpha(0, 0);
  for (auto& star : self->Stars)
    if (star) star->SetActive(false);

  co_await eng::WaitReal(self->ActiveTime);
  // Both limits apply, so a TotalStar above the number of star objects lights just those that
  // exist.
  for (int i = 0; i < self->TotalStar && i < static_cast<int>(self->Stars.size()); ++i) {
    if (auto* star = self->Stars[i].get()) star->SetActive(true);
    Larkspur::PreSounds::Play(kStarSound);
    Larkspur::PreVibration::VibrationType(1, false);
    co_await eng::WaitReal(self->StartDelaySpeed);
  }

  // With the default times and three stars the button appears after 0.5 + 3 × 0.6 + 2.5 = 4.8 s.
  co_await eng::WaitReal(self->ClaimBtnActiveTime);
  if (self->settled_) co_return;
  if (auto* claim = self->Btn_Claim.get()) claim->SetActive(true);
  self->setClaimAlpha(1, kClaimFadeSeconds);
}
