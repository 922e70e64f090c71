/*
 * Supplies a wall clock that starts at a time given in the environment and moves by the seconds
 * the caller passes in.
 */
#include "platform/test_clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "platform/date_time_text.h"

std::optional<TestClock> TestClock::fromEnvironment() {
  const char* text = std::getenv("FOODSTALL_CLOCK");
  if (!text || !*text) return std::nullopt;
  if (auto start = parseIsoDateTime(text)) return TestClock(*start);
  eng::log::error("FOODSTALL_CLOCK: " + eng::log::quoted(text) +
                  " is not a local date and time like 2027-01-05T09:00:00; the device clock is used");
  return std::nullopt;
}

LocalDateTime TestClock::at(double secondsSinceStart) const {
  // Counted from the start each time, so rounding never adds up: 0.0166 s gives 17 ms.
  return start_ + std::chrono::milliseconds(std::llround(secondsSinceStart * 1000));
}
