#pragma once
// The intro and outro animation of a panel (popups, the main-menu bars). It animates the
// panel itself in its own Update, so it runs while game time is stopped when unscaledTime is
// set (the default: popups stop game time).
#include <functional>

#include "engine/math.h"
#include "engine/object.h"

namespace eng {

enum class PopupAnimation {
  ScalePop,         // scale from 0 with a small overshoot
  Fade,             // alpha of the panel's CanvasGroup (added when missing)
  SlideFromBottom,  // anchored position from slideDistance below its place
  SlideFromTop,
  SlideFromLeft,
  SlideFromRight,
};

class PopupAnimator : public Component {
 public:
  PopupAnimation animation = PopupAnimation::ScalePop;
  float duration = 0.3f;
  bool unscaledTime = true;
  // Showing the panel plays the intro; otherwise showing it puts it straight in place.
  bool playIntroOnEnable = true;
  float slideDistance = 2000;  // canvas units

  // Starting an animation replaces the running one; the replaced one's onEnd does not run.
  // The delay counts on the same clock as the animation. The intro shows the panel's hidden
  // pose from the call on, and ends in the panel's rest pose (its pose when first animated).
  // On a hidden panel both end at once (nothing ticks there) and onEnd runs.
  void PlayIntro(float delay = 0, std::function<void()> onEnd = {});
  void PlayOutro(float delay = 0, std::function<void()> onEnd = {});
  bool isPlaying() const { return phase_ != Phase::Idle; }
  // 0 in the hidden pose, 1 in the rest pose (beyond 1 while overshooting).
  float shownPose() const { return shown_; }
  // From the call to PlayOutro (its delay too) to its end: the panel is on its way out.
  bool isClosing() const { return phase_ == Phase::Outro; }
  bool moving() const override { return isPlaying(); }
  // Shows the panel. One that is still closing opens again instead, or the end of its outro
  // would hide it (and whoever waits for it would wait for ever).
  void Show();

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  enum class Phase { Idle, Intro, Outro };
  void shown();
  void start(Phase phase, float delay, std::function<void()> onEnd);
  void finishIfHidden();
  void finish();
  void captureRestPose();
  // shown: 0 = hidden pose, 1 = rest pose (beyond 1 while overshooting).
  void applyPose(float shown);

  Phase phase_ = Phase::Idle;
  float delay_ = 0;
  float elapsed_ = 0;
  float from_ = 0;  // where the outro starts (the current pose when it was asked for)
  std::function<void()> onEnd_;
  bool startedOnce_ = false;
  bool restCaptured_ = false;
  Vec3 restScale_{1, 1, 1};
  Vec2 restPosition_{};
  float shown_ = 1;
};

// Whether `object` lies in a panel on its way out. Such a panel takes no taps: a second tap on
// a confirm button while its popup closes would confirm twice.
bool InClosingPanel(const GameObject& object);

}  // namespace eng
