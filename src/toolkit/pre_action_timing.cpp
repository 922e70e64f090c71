/*
 * Coroutines that wait on game time or real time and then run a callback; two of them also run one
 * before the wait. Empty callbacks are skipped, so either may be left out.
 */
#include "toolkit/pre_action.h"

namespace Larkspur {
namespace {

void call(const Callback& callback) {
  if (callback) callback();
}

}  // namespace

eng::Sequence PreAction::SequenceNoRealTime(float time, Callback BeforeWait, Callback AfterWait) {
  call(BeforeWait);
  co_await eng::WaitGame(time);
  call(AfterWait);
}

eng::Sequence PreAction::SequenceRealTime(float time, Callback BeforeWait, Callback AfterWait) {
  call(BeforeWait);
  co_await eng::WaitReal(time);
  call(AfterWait);
}

eng::Sequence PreAction::SequenceInvokeMathod(float time, Callback AfterWait) {
  co_await eng::WaitReal(time);
  call(AfterWait);
}

}  // namespace Larkspur
