#pragma once
// Timed sequences as C++20 coroutines. A sequence does nothing until a component starts it;
// it then waits on game seconds, real seconds, the next frame or the end of the frame.
//
// Coroutine lambdas must not capture: the lambda object dies before the sequence runs.
// Write sequences as functions that take their arguments by value.
#include <exception>
#include <utility>

#include "engine/portability.h"

namespace eng {

// Signal: resumed from outside the frame's sequence pass (a tween's completion, see
// engine/finished.h); `token` tells that wait from any later one.
enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Signal };

struct WaitState {
  WaitKind kind = WaitKind::None;
  float remaining = 0;
  unsigned long token = 0;
};

class Sequence {
 public:
  struct promise_type {
    WaitState wait;
    Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  const void* id() const { return handle_.address(); }
  bool done() const { return !handle_ || handle_.done(); }
  WaitState& wait() { return handle_.promise().wait; }
  const WaitState& wait() const { return handle_.promise().wait; }
  // Runs until the next wait (or the end).
  void resume() {
    handle_.promise().wait = {};
    handle_.resume();
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = state; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitGame(2.0f): game seconds (stops while the game-time scale is 0).
inline detail::WaitAwaiter WaitGame(float seconds) { return {{WaitKind::GameSeconds, seconds}}; }
// co_await WaitReal(2.0f): real seconds, whatever the game-time scale.
inline detail::WaitAwaiter WaitReal(float seconds) { return {{WaitKind::RealSeconds, seconds}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }

}  // namespace eng
