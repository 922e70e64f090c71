#pragma once
// The local ad network's file, DATA_DIR/ad-network.json: read as the game starts, written as
// its values change. A file that is not one the network wrote is refused with the reason, and
// the network starts afresh.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/local_date_time.h"

// What the network keeps between launches: the consent answer, and what its caps count, so a
// restart does not reset them.
struct LocalAdState {
  enum class Answer { None, Agreed, Declined };
  bool launchedBefore = false;
  Answer consent = Answer::None;
  double playSeconds = 0;              // play time of every launch so far
  std::vector<double> fullScreenAds;   // when the full-screen ads of the last hour came, in play time
  std::optional<LocalDateTime> lastSeen;  // the wall clock when the game was last in front
};
struct LocalAdStateRead {
  LocalAdState state;
  std::optional<std::string> error;
};
LocalAdStateRead parseLocalAdState(std::string_view text);
std::string writeLocalAdState(const LocalAdState& state);
