#include "engine/popup_animator.h"

#include "engine/engine.h"
#include "engine/ui.h"

namespace eng {

namespace {

constexpr float kBack = 1.70158f;  // overshoot of about 10 %

float outBack(float t) {
  const float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float inBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float outQuad(float t) { return t * (2 - t); }
float inQuad(float t) { return t * t; }

}  // namespace

void PopupAnimator::PlayIntro(float delay, std::function<void()> onEnd) {
  start(Phase::Intro, delay, std::move(onEnd));
  applyPose(0);
  finishIfHidden();
}

void PopupAnimator::Show() {
  if (phase_ == Phase::Outro && gameObject().activeSelf()) PlayIntro();
  gameObject().SetActive(true);
}

void PopupAnimator::PlayOutro(float delay, std::function<void()> onEnd) {
  start(Phase::Outro, delay, std::move(onEnd));
  finishIfHidden();
}

// A hidden panel does not tick; it takes its end pose at once so the caller's action still runs.
void PopupAnimator::finishIfHidden() {
  if (!gameObject().activeInHierarchy()) finish();
}

// The end pose exactly, whatever the ease's rounding, then the caller's action.
void PopupAnimator::finish() {
  applyPose(phase_ == Phase::Intro ? 1 : 0);
  phase_ = Phase::Idle;
  auto onEnd = std::move(onEnd_);
  onEnd_ = {};
  if (onEnd) onEnd();  // may start the next animation or hide the panel
}

void PopupAnimator::start(Phase phase, float delay, std::function<void()> onEnd) {
  captureRestPose();
  phase_ = phase;
  delay_ = delay > 0 ? delay : 0;
  elapsed_ = 0;
  from_ = shown_;
  onEnd_ = std::move(onEnd);
}

// A panel built at run time is set up after it is attached, so its first showing waits for
// Start, when its pose and settings are final.
void PopupAnimator::OnEnable() {
  if (startedOnce_) shown();
}

void PopupAnimator::Start() {
  startedOnce_ = true;
  if (!isPlaying()) shown();
}

void PopupAnimator::shown() {
  if (playIntroOnEnable)
    PlayIntro();
  else if (!isPlaying() && restCaptured_)
    applyPose(1);
}

void PopupAnimator::Update() {
  if (phase_ == Phase::Idle) return;
  const Time& time = Engine::current().time();
  float dt = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  if (delay_ > 0) {
    const float used = dt < delay_ ? dt : delay_;
    delay_ -= used;
    dt -= used;
    if (delay_ > 0) return;
  }
  elapsed_ += dt;
  if (duration <= 0 || elapsed_ >= duration) {
    finish();
    return;
  }
  const float t = elapsed_ / duration;
  const bool pop = animation == PopupAnimation::ScalePop;
  if (phase_ == Phase::Intro)
    applyPose(pop ? outBack(t) : outQuad(t));
  else
    applyPose(from_ * (1 - (pop ? inBack(t) : inQuad(t))));
}

void PopupAnimator::captureRestPose() {
  if (restCaptured_) return;
  restCaptured_ = true;
  restScale_ = gameObject().localScale();
  if (auto* rect = gameObject().GetComponent<RectTransform>()) restPosition_ = rect->anchoredPosition();
}

// Each kind touches only its own channel, so tweens on the others keep working.
void PopupAnimator::applyPose(float shown) {
  shown_ = shown;
  Vec2 direction{};
  switch (animation) {
    case PopupAnimation::ScalePop:
      gameObject().setLocalScale(restScale_ * shown);
      return;
    case PopupAnimation::Fade: {
      auto* group = gameObject().GetComponent<CanvasGroup>();
      if (!group) group = &gameObject().AddComponent<CanvasGroup>();
      group->alpha = shown;
      return;
    }
    case PopupAnimation::SlideFromBottom: direction = {0, -1}; break;
    case PopupAnimation::SlideFromTop: direction = {0, 1}; break;
    case PopupAnimation::SlideFromLeft: direction = {-1, 0}; break;
    case PopupAnimation::SlideFromRight: direction = {1, 0}; break;
  }
  if (auto* rect = gameObject().GetComponent<RectTransform>())
    rect->setAnchoredPosition(restPosition_ + direction * (slideDistance * (1 - shown)));
}

bool InClosingPanel(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto* animator : o->GetComponents<PopupAnimator>())
      if (animator->isClosing()) return true;
  return false;
}

}  // namespace eng
