/*
 * Turns a curve name and a progress value into the eased value. Most curves are written once as an
 * "in" form that starts slowly; the "out" form is that curve turned round, 1 - in(1 - t), and the
 * "in-out" form joins two half-size copies.
 */
#include "engine/ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;          // about 10% overshoot
// Larger than kBack because inOut halves the swing; both end up near 10%.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas that meet at height 1. The second has its low point of 0.75 at 1.5/d and reaches
// 1 again at 2/d. The comma operator shifts t first, then returns the value after it.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

float inElastic(float t) {
  // A quarter period of shift puts the sine at -1 when t is 1, so the curve ends exactly on 1.
  constexpr float s = kElasticPeriod / 4;
  t -= 1;
  return -std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod);
}

float outElastic(float t) {
  constexpr float s = kElasticPeriod / 4;
  return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}

// Builds the in-out form from the in form: the first half eases in, the second mirrors it.
template <class In>
float inOut(float t, In in) {
  // The halves meet at 0.5 because in(1) is 1. With a square, 0.25 gives 0.125 and 0.75 gives
  // 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inPower(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float outPower(float t, int n) { return 1 - inPower(1 - t, n); }

}  // namespace

float evaluate(Ease ease, float t) {
  // The ends are pinned here because some formulas miss them: expo(0) is 2^-10, about 0.001, not
  // 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  auto expo = [](float x) { return std::pow(2.f, 10 * (x - 1)); };
  auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
  auto back = [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); };
  auto bounce = [](float x) { return 1 - outBounce(1 - x); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return sine(t);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad: return inPower(t, 2);
    case Ease::OutQuad: return outPower(t, 2);
    case Ease::InOutQuad: return inOut(t, [](float x) { return inPower(x, 2); });
    case Ease::InCubic: return inPower(t, 3);
    case Ease::OutCubic: return outPower(t, 3);
    case Ease::InOutCubic: return inOut(t, [](float x) { return inPower(x, 3); });
    case Ease::InQuart: return inPower(t, 4);
    case Ease::OutQuart: return outPower(t, 4);
    case Ease::InOutQuart: return inOut(t, [](float x) { return inPower(x, 4); });
    case Ease::InQuint: return inPower(t, 5);
    case Ease::OutQuint: return outPower(t, 5);
    case Ease::InOutQuint: return inOut(t, [](float x) { return inPower(x, 5); });
    case Ease::InExpo: return expo(t);
    case Ease::OutExpo: return 1 - expo(1 - t);
    case Ease::InOutExpo: return inOut(t, expo);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return 1 - circ(1 - t);
    case Ease::InOutCirc: return inOut(t, circ);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::InOutElastic: return inOut(t, inElastic);
    // Negative until t passes about 0.63, which is the pull backwards: t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float x = 1 - t;
      return 1 - x * x * ((kBack + 1) * x - kBack);
    }
    case Ease::InOutBack: return inOut(t, back);
    case Ease::InBounce: return bounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, bounce);
  }
  // Reached only by a value outside the enum's list, which is then treated as linear.
  return t;
}

}  // namespace eng
