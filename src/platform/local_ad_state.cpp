/*
 * Turns the ad network's stored state into JSON text and back. Reading is strict about values: one
 * bad field refuses the whole text and gives a default state with the reason, so no half-read
 * state comes out. A missing field keeps its default, and unknown fields are ignored. Writing
 * leaves out the values that have no stored form, which reading then takes as absent.
 */
#include "platform/local_ad_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ad_settings.h"
#include "platform/date_time_text.h"

namespace {

constexpr const char* kAgreed = "agreed";
constexpr const char* kDeclined = "declined";

}  // namespace

LocalAdStateRead parseLocalAdState(std::string_view text) {
  // The last argument turns exceptions off, so malformed text gives a discarded value that the
  // next line refuses.
  const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return {{}, "not a JSON object"};
  LocalAdStateRead read;
  // Each key is tested before it is read, because indexing a const JSON object with a missing key
  // is undefined.
  if (root.contains("launchedBefore")) {
    if (!root["launchedBefore"].is_boolean()) return {{}, "launchedBefore must be true or false"};
    read.state.launchedBefore = root["launchedBefore"].get<bool>();
  }
  if (root.contains("consent")) {
    const auto& answer = root["consent"];
    // A value that is not a string equals neither word, so it ends in the refusal too.
    if (answer == kAgreed) read.state.consent = LocalAdState::Answer::Agreed;
    else if (answer == kDeclined) read.state.consent = LocalAdState::Answer::Declined;
    else return {{}, "consent must be \"agreed\" or \"declined\""};
  }
  const auto playTime = [](const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0;
  };
  if (root.contains("playSeconds")) {
    if (!playTime(root["playSeconds"])) return {{}, "playSeconds must be a number of seconds"};
    read.state.playSeconds = root["playSeconds"].get<double>();
  }
  if (root.contains("fullScreenAds")) {
    const auto& ads = root["fullScreenAds"];
    // The longest list accepted has kMostPerHour + 1 entries.
    if (!ads.is_array() || ads.size() > static_cast<std::size_t>(AdSettings::Caps::kMostPerHour) + 1)
      return {{}, "fullScreenAds must be a short list of play times"};
    for (const auto& at : ads) {
      // Needs playSeconds read first. If that key is absent it is 0, and a stamp of 5 is refused.
      if (!playTime(at) || at.get<double>() > read.state.playSeconds)
        return {{}, "fullScreenAds must hold play times up to playSeconds"};
      read.state.fullScreenAds.push_back(at.get<double>());
    }
  }
  if (root.contains("lastSeen")) {
    const auto& seen = root["lastSeen"];
    read.state.lastSeen = seen.is_string() ? parseIsoDateTime(seen.get<std::string>()) : std::nullopt;
    // A value of the wrong type and a text that does not parse both arrive here empty.
    if (!read.state.lastSeen) return {{}, "lastSeen must be a date and time like 2027-01-05T09:00:00"};
  }
  return read;
}

std::string writeLocalAdState(const LocalAdState& state) {
  nlohmann::ordered_json root;
  root["launchedBefore"] = state.launchedBefore;
  // No answer is written as no key, since the reader accepts only the two words.
  if (state.consent != LocalAdState::Answer::None)
    root["consent"] = state.consent == LocalAdState::Answer::Agreed ? kAgreed : kDeclined;
  root["playSeconds"] = state.playSeconds;
  root["fullScreenAds"] = state.fullScreenAds;
  if (state.lastSeen) root["lastSeen"] = formatIsoDateTime(*state.lastSeen);
  return root.dump();
}
