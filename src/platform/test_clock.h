#pragma once
// The test clock: FOODSTALL_CLOCK="2027-01-05T09:00:00" starts the game's wall clock at that
// local time, and from there it moves with the game's real time (which headless runs advance in
// fixed steps), so a run can be repeated exactly and a restart can come a day later.
#include <optional>

#include "platform/local_date_time.h"

class TestClock {
 public:
  explicit TestClock(LocalDateTime start) : start_(start) {}

  // From FOODSTALL_CLOCK: empty when it is unset, and empty with an error line when it is not an
  // ISO 8601 local date and time.
  static std::optional<TestClock> fromEnvironment();

  LocalDateTime at(double secondsSinceStart) const;

 private:
  LocalDateTime start_;
};
