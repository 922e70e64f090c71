#pragma once
// Paces a real-time frame loop at a target rate without drifting: each frame is due one
// period after the last was due; a loop that fell behind (a long frame, a blocking present)
// starts afresh from now instead of racing to catch up. The real seconds between frame
// starts are handed to the engine whole, so how often frames are drawn never changes how
// fast game time runs. The clock is injected, so tests pace frames on virtual time.
#include <functional>

namespace eng {

class FramePacer {
 public:
  using Clock = std::function<double()>;  // monotonic seconds
  static constexpr int kDefaultRate = 60;
  static constexpr float kMaxDelta = 0.1f;  // a stall (dragging the window) is not a leap

  explicit FramePacer(Clock clock) : clock_(std::move(clock)) {}

  // Frames a second; 0 or less means the default.
  void setRate(int framesPerSecond);
  int rate() const { return rate_; }
  // Seconds left until the next frame is due (0 once it is due).
  double untilNextFrame() const;
  // Starts the frame that is due; returns the real seconds since the last frame started
  // (1 / rate for the first frame, at most kMaxDelta).
  float beginFrame();
  // Real seconds since the last frame started (0 before the first).
  double sinceFrameStart() const;
  // After a sleep on a still screen: the real seconds since the last frame started beyond one
  // period, which the caller lets pass on its own (nothing moved in them); the next frame is
  // due now and gets one period.
  double wake();

 private:
  Clock clock_;
  int rate_ = kDefaultRate;
  bool started_ = false;
  double lastStart_ = 0, due_ = 0;
};

}  // namespace eng
