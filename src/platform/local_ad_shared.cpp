/*
 * Keeps the frequency caps, the load conditions and the stored state that both ad networks
 * consult. Play time is the clock for the caps: ads are stamped with it as they are shown, and
 * later requests are compared with those stamps. Showing an ad also saves the state, so the stamps
 * outlast a restart. Delayed work runs as coroutines on one component of the overlay root.
 */
#include "platform/local_ad_shared.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/owned_file.h"
#include "engine/sequence.h"
#include "platform/device.h"
#include "platform/local_ad_card.h"
#include "platform/private_files.h"

double LocalAdNetwork::Shared::playThisLaunch() const {
  const double now = realNow();
  // Adds the background stretch still running. For example, launched at 10 with 60 s away earlier
  // and away again since 350, at 400 the play time is 400 - 10 - (60 + 50) = 280.
  const double away = backgroundSeconds + (backgroundSince ? now - *backgroundSince : 0);
  return std::max(0.0, now - realAtLaunch - away);
}

// Returns the first rule that refuses, or nothing if the ad may come. The hourly count and the gap
// hold for both kinds; the last rule depends on appOpen.
std::optional<std::string> LocalAdNetwork::Shared::capped(bool appOpen) const {
  constexpr double kHour = 3600;
  const auto& caps = settings.caps;
  const double play = playNow();
  // At play time 4000, stamps above 400 count and one at exactly 400 does not.
  const auto lastHour = std::count_if(state.fullScreenAds.begin(), state.fullScreenAds.end(),
                                      [play](double at) { return at > play - kHour; });
  if (lastHour >= caps.perHour) return "at most " + std::to_string(caps.perHour) + " full-screen ads an hour";
  // back() is the latest ad because countShown() appends. With a gap of 120 and an ad at 1000,
  // play time 1100 is refused and 1120 passes.
  if (!state.fullScreenAds.empty() && play - state.fullScreenAds.back() < caps.gapSeconds)
    return "the last full-screen ad came less than " + std::to_string(static_cast<int>(caps.gapSeconds)) + " s of play ago";
  // An app-open ad is the launch's own: the time away governs it, not the launch's first minutes.
  if (appOpen) {
    if (awaySeconds < caps.appOpenAwaySeconds) return "an app-open ad comes only after a long time away";
  } else if (playThisLaunch() < caps.firstAfterSeconds) {
    return "no full-screen ad in the first " + std::to_string(static_cast<int>(caps.firstAfterSeconds)) + " s of play";
  }
  return std::nullopt;
}

bool LocalAdNetwork::Shared::refuse(bool appOpen, const std::string& what) const {
  const auto why = capped(appOpen);
  if (why) eng::log::info("local ads: no " + what + ": " + kCappedError + " (" + *why + ")");
  return why.has_value();
}

void LocalAdNetwork::Shared::countShown(bool appOpen) {
  constexpr double kHour = 3600;
  const double play = playNow();
  auto& ads = state.fullScreenAds;
  // The exact opposite of the test in capped(), so only stamps that no longer count are dropped
  // and the list stays short.
  std::erase_if(ads, [play](double at) { return at <= play - kHour; });
  ads.push_back(play);
  // An app-open ad spends the time away, so the next one needs a new absence.
  if (appOpen) awaySeconds = 0;
  ++shownThisLaunch;
  eng::log::info("local ads: full-screen ad " + std::to_string(shownThisLaunch) + " of this launch");
  keep();
}

void LocalAdNetwork::Shared::keep() {
  // Overwritten from the clocks, not added to, so repeated calls do not count time twice. It is
  // taken after a new ad's stamp, which keeps stamps within playSeconds as the reader demands.
  state.playSeconds = playNow();
  state.lastSeen = Device::current().now();
  save();
}

std::optional<std::string> LocalAdNetwork::Shared::blocked() const {
  if (offline) return std::string(kOfflineError);
  // With consent required, no answer blocks just as a refusal does.
  if (settings.consent == AdSettings::Consent::Required && state.consent != LocalAdState::Answer::Agreed)
    return std::string(kNoConsentError);
  return std::nullopt;
}

void LocalAdNetwork::Shared::save() const {
  std::error_code ec;
  // The folder must exist before the file is replaced. A failure at either step is logged and play
  // goes on with the state in memory.
  if (!private_files::createFolder(stateFile.parent_path(), ec) ||
      !owned_file::replace(stateFile, writeLocalAdState(state) + '\n', ec))
    eng::log::error("local ads: cannot write " + stateFile.string() + ": " + ec.message());
}

void LocalAdNetwork::Shared::record(const AdRequest& request, const std::string& what) {
  ++counts.requests;
  if (request.childDirected) ++counts.childDirected;
  if (request.nonPersonalized) ++counts.nonPersonalized;
  eng::log::info("local ads: loading " + what + (request.childDirected ? " (child-directed" : " (not child-directed") +
                 (request.nonPersonalized ? ", non-personalised)" : ", personalised)"));
}

namespace local_ads {
namespace {

class AdClock : public eng::Component {};

// Both parameters are taken by value, so the coroutine's frame owns the action after later() has
// returned.
eng::Sequence afterSeconds(float seconds, std::function<void()> action) {
  co_await eng::WaitReal(seconds);
  action();
}

}  // namespace

void later(float seconds, std::function<void()> action) {
  auto& root = overlayRoot();
  auto* clock = root.GetComponent<AdClock>();
  // Added on first use and found again by later calls.
  if (!clock) clock = &root.AddComponent<AdClock>();
  clock->StartCoroutine(afterSeconds(seconds, std::move(action)));
}

}  // namespace local_ads
