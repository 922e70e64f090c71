#pragma once
// Waiting for a tween inside a timed sequence, so a timed flow reads as one function:
//
//   eng::Sequence CookingController::pour() {
//     co_await eng::Finished(eng::DOLocalRotate(*OilBottle, {0, 0, -130}, 0.3f));
//     co_await eng::Finished(eng::DOScaleY(*OilLayerBottle, 1, 0.12f));
//     oilFull();
//   }
//   StartCoroutine(pour());
//
// The sequence goes on inside the tween's completion, in the same frame, as an OnComplete
// callback would; Finished takes the tween's completion callback for that. When the tween is
// killed before it completes (or its target is destroyed), the sequence ends there: killing
// a flow's tweens stops the flow. Stopping the sequence leaves the tween running.
#include "engine/engine.h"
#include "engine/sequence.h"
#include "engine/tween.h"

namespace eng {

namespace detail {

class TweenAwaiter {
 public:
  explicit TweenAwaiter(Tween& tween) : tween_(&tween) {}
  bool await_ready() const noexcept { return !tween_->isActive(); }
  void await_suspend(Sequence::Handle handle);
  void await_resume() const noexcept {}

 private:
  Tween* tween_;  // valid until the next tween update, which comes after the suspension
};

}  // namespace detail

inline detail::TweenAwaiter Finished(Tween& tween) { return detail::TweenAwaiter(tween); }

}  // namespace eng
