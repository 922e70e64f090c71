/*
 * Runs tween steps in sequence, each completion callback starting the next step. The callbacks
 * share ownership of the step list, which keeps it alive between steps.
 */
#include "toolkit/tween_chain.h"

#include <memory>

namespace Larkspur {
namespace {

using Steps = std::shared_ptr<const std::vector<TweenStep>>;

void runFrom(Steps steps, std::size_t index, bool realTime, Callback done) {
  eng::Tween* tween = (*steps)[index]();
  if (!tween) return;
  tween->SetUpdate(realTime);
  if (index + 1 < steps->size())
    tween->OnComplete([steps, index, realTime, done] { runFrom(steps, index + 1, realTime, done); });
  else if (done)
    tween->OnComplete(std::move(done));
}

}  // namespace

void RunTweenChain(std::vector<TweenStep> steps, bool realTime, Callback done) {
  // Without steps there is no completion to wait for, so done is not called.
  if (steps.empty()) return;
  runFrom(std::make_shared<const std::vector<TweenStep>>(std::move(steps)), 0, realTime, std::move(done));
}

}  // namespace Larkspur
