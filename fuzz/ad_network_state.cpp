// ad-network.json: any bytes are refused with a reason (the network then starts afresh), or read
// as a state the caps can count with: play times finite, not below 0, the full-screen ads of the
// last hour a short list inside the play time. Whatever is read is written back and read again
// the same (the last time seen to the second, as the file keeps it).
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/ad_settings.h"
#include "platform/local_ad_state.h"

namespace {

bool sameSecond(const std::optional<LocalDateTime>& a, const std::optional<LocalDateTime>& b) {
  if (!a || !b) return !a && !b;
  CivilTime x = a->civil(), y = b->civil();
  x.millisecond = y.millisecond = 0;
  return x == y;
}

bool same(const LocalAdState& a, const LocalAdState& b) {
  return a.launchedBefore == b.launchedBefore && a.consent == b.consent && a.playSeconds == b.playSeconds &&
         a.fullScreenAds == b.fullScreenAds && sameSecond(a.lastSeen, b.lastSeen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LocalAdStateRead read = parseLocalAdState(text);
  if (read.error) {
    fuzz::require(!read.error->empty(), "refused without a reason");
    fuzz::require(same(read.state, LocalAdState{}), "a refused file left values behind");
    return 0;
  }
  const LocalAdState& state = read.state;
  fuzz::require(std::isfinite(state.playSeconds) && state.playSeconds >= 0, "a play time that cannot be counted");
  fuzz::require(state.fullScreenAds.size() <= static_cast<std::size_t>(AdSettings::Caps::kMostPerHour) + 1,
                "more full-screen ads than an hour can hold");
  for (const double at : state.fullScreenAds)
    fuzz::require(std::isfinite(at) && at >= 0 && at <= state.playSeconds, "a full-screen ad outside the play time");

  const std::string written = writeLocalAdState(state);
  const LocalAdStateRead again = parseLocalAdState(written);
  fuzz::require(!again.error, "what was written is refused: " + again.error.value_or("") + " in " + written);
  fuzz::require(same(again.state, state), "what was written reads back otherwise: " + written);
  return 0;
}
