#pragma once
// Chained tweens for the toolkit's styles: each step starts from the previous one's
// completion on the same clock, and the callback runs when the last completes. A step whose
// tween is stopped, or whose target is gone when its turn comes, ends the chain silently.
#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/tween.h"
#include "toolkit/callback.h"
#include "engine/property_tweens.h"

namespace Larkspur {

// Starts one step's tween, or returns nullptr when its target is gone.
using TweenStep = std::function<eng::Tween*()>;

void RunTweenChain(std::vector<TweenStep> steps, bool realTime, Callback done);

// A step on `target` that holds it weakly; `start` makes the tween on the live target.
template <class T, class Start>
TweenStep StepOn(T& target, Start start) {
  return [ref = eng::Ref<T>(&target), start]() -> eng::Tween* {
    T* live = ref.get();
    return live ? &start(*live) : nullptr;
  };
}

template <class Graphic>
TweenStep FadeStep(Graphic& target, float alpha, float seconds) {
  return StepOn(target, [alpha, seconds](Graphic& live) -> eng::Tween& { return eng::FadeTo(live, alpha, seconds); });
}

template <class Graphic>
TweenStep ColorStep(Graphic& target, eng::Color color, float seconds) {
  return StepOn(target, [color, seconds](Graphic& live) -> eng::Tween& { return eng::ColorTo(live, color, seconds); });
}

// A node tween such as eng::DOMove or eng::DOScale on `object`.
template <class End>
TweenStep NodeStep(eng::GameObject& object, eng::Tween& (*tween)(eng::GameObject&, End, float), End end,
                   float seconds) {
  return StepOn(object,
                [tween, end, seconds](eng::GameObject& live) -> eng::Tween& { return tween(live, end, seconds); });
}

}  // namespace Larkspur
