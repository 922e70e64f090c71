/*
 * Keeps two times, the last frame's start and the next one's due time, and derives from them both
 * the wait before a frame and the delta it gets.
 */
#include "engine/frame_pacer.h"

#include <algorithm>

namespace eng {

void FramePacer::setRate(int framesPerSecond) {
  const int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultRate;
  if (rate == rate_) return;
  rate_ = rate;
  if (started_) due_ = lastStart_ + 1.0 / rate_;
}

double FramePacer::untilNextFrame() const {
  if (!started_) return 0;
  return std::max(0.0, due_ - clock_());
}

float FramePacer::beginFrame() {
  const double now = clock_();
  const double period = 1.0 / rate_;
  if (!started_) {
    started_ = true;
    lastStart_ = now;
    due_ = now + period;
    return static_cast<float>(period);
  }
  const double delta = now - lastStart_;
  lastStart_ = now;
  // At 60 frames a second, a frame due at 1.000 but started at 1.005 leaves the next due at
  // 1.0167; started at 1.100, it is due at 1.1167.
  due_ = due_ + period < now ? now + period : due_ + period;
  return std::clamp(static_cast<float>(delta), 0.0f, kMaxDelta);
}

double FramePacer::sinceFrameStart() const { return started_ ? std::max(0.0, clock_() - lastStart_) : 0; }

double FramePacer::wake() {
  if (!started_) return 0;
  const double now = clock_();
  // Waking 2 s after the last start at 60 frames a second gives about 1.983 s of excess; moving
  // lastStart_ by it leaves one period for the next delta.
  const double excess = std::max(0.0, now - lastStart_ - 1.0 / rate_);
  lastStart_ += excess;
  due_ = now;
  return excess;
}

}  // namespace eng
