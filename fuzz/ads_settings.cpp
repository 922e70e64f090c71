// ads.json: any text gives settings the ad network can run with (durations finite, from 0 to an
// hour; no empty unit id or provider label). A text with any fault gives a reason and the defaults, all of them; a sound one gives
// exactly the values it holds.
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "fuzz_support.h"
#include "platform/ad_settings.h"

namespace {

// Comparison is field by field, so a format added to the fill has to be added here too, or a
// refused file could change it unnoticed.
bool sameFill(const AdSettings::PrimaryFill& a, const AdSettings::PrimaryFill& b) {
  return a.banner == b.banner && a.mediumRectangle == b.mediumRectangle && a.interstitial == b.interstitial &&
         a.rewarded == b.rewarded && a.rewardedInterstitial == b.rewardedInterstitial && a.appOpen == b.appOpen;
}

// The ids sit in two places, five unit ids under units and two provider labels beside them, and
// equality needs all seven.
bool sameIds(const AdReleaseIds& a, const AdReleaseIds& b) {
  return a.units.banner == b.units.banner && a.units.interstitial == b.units.interstitial &&
         a.units.rewarded == b.units.rewarded && a.units.rewardedInterstitial == b.units.rewardedInterstitial &&
         a.units.appOpen == b.units.appOpen && a.primaryProvider == b.primaryProvider &&
         a.secondProvider == b.secondProvider;
}

// The harness uses this to hold a refused file's settings against freshly built defaults. Exact
// float comparison suits that, since untouched values match to the bit.
bool same(const AdSettings& a, const AdSettings& b) {
  return sameFill(a.fill, b.fill) && a.second.supported == b.second.supported &&
         a.second.interstitial == b.second.interstitial && a.second.rewarded == b.second.rewarded &&
         a.loadSeconds == b.loadSeconds && a.loadError == b.loadError && a.showError == b.showError &&
         a.rewardedSeconds == b.rewardedSeconds && a.closeDelaySeconds == b.closeDelaySeconds &&
         a.consent == b.consent && a.consentError == b.consentError && a.parentalGate == b.parentalGate &&
         sameIds(a.ids, b.ids);
}

// Both ends count as valid, so 0 and 3600 pass while -1, 3601, NaN and infinity fail.
bool aDuration(float seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= 3600; }

// The file's own value of a member, when it has one of the kind the reader takes.
template <typename Value>
void requireTaken(const nlohmann::json& object, const char* key, const Value& read) {
  // An absent key is left unchecked, as the default then stands. The lookup below needs this
  // guard, because indexing a const JSON object with a missing key is undefined.
  if (!object.is_object() || !object.contains(key)) return;
  const auto& value = object[key];
  // The type of the settings member picks the branch, and anything neither bool nor string is
  // compared as a number. Each branch tests the JSON kind first, since get() throws on a mismatch.
  if constexpr (std::is_same_v<Value, bool>) {
    fuzz::require(value.is_boolean() && value.get<bool>() == read, std::string(key) + " was not read as written");
  } else if constexpr (std::is_same_v<Value, std::string>) {
    fuzz::require(value.is_string() && value.get<std::string>() == read, std::string(key) + " was not read as written");
  } else {
    // The JSON number is narrowed to float before comparing. A stored 0.1 differs as a double from
    // the float 0.1, so without the cast a correctly read value would fail.
    fuzz::require(value.is_number() && static_cast<float>(value.get<double>()) == read,
                  std::string(key) + " was not read as written");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const AdSettingsRead read = parseAdSettings(text);
  const AdSettings& s = read.settings;
  // Checked before the outcome is known, so the defaults returned with an error must meet the same
  // limits.
  fuzz::require(aDuration(s.loadSeconds) && aDuration(s.rewardedSeconds) && aDuration(s.closeDelaySeconds),
                "a duration outside 0 to 3600 seconds was taken");
  if (read.error) {
    fuzz::require(!read.error->empty(), "a refused file gives no reason");
    // Refusal is all or nothing: a sound loadSeconds beside one faulty member must still come back
    // as its default.
    fuzz::require(same(s, AdSettings{}), "a refused file (" + *read.error + ") still changed a setting");
    return 0;
  }
  // Accepted: every member the file holds was taken as written (the same library reads it here).
  const auto root = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off, malformed text parses to a discarded value, which is not an object
  // and so fails here instead of throwing.
  fuzz::require(root.is_object(), "a file that is not a JSON object was accepted");
  // Stands in for an absent group, so that every requireTaken() call on it returns at once.
  const nlohmann::json none = nlohmann::json::object();
  const auto& fill = root.contains("fill") ? root["fill"] : none;
  const auto& second = root.contains("secondNetwork") ? root["secondNetwork"] : none;
  requireTaken(fill, "banner", s.fill.banner);
  requireTaken(fill, "mediumRectangle", s.fill.mediumRectangle);
  requireTaken(fill, "interstitial", s.fill.interstitial);
  requireTaken(fill, "rewarded", s.fill.rewarded);
  requireTaken(fill, "rewardedInterstitial", s.fill.rewardedInterstitial);
  requireTaken(fill, "appOpen", s.fill.appOpen);
  // Keys such as "interstitial" and "rewarded" recur in several groups, so the object passed must
  // match the settings member beside it.
  requireTaken(second, "supported", s.second.supported);
  requireTaken(second, "interstitial", s.second.interstitial);
  requireTaken(second, "rewarded", s.second.rewarded);
  requireTaken(root, "loadSeconds", s.loadSeconds);
  requireTaken(root, "loadError", s.loadError);
  requireTaken(root, "showError", s.showError);
  requireTaken(root, "rewardedSeconds", s.rewardedSeconds);
  requireTaken(root, "closeDelaySeconds", s.closeDelaySeconds);
  requireTaken(root, "consentError", s.consentError);
  requireTaken(root, "parentalGate", s.parentalGate);
  const auto& units = root.contains("units") ? root["units"] : none;
  const auto& providers = root.contains("providers") ? root["providers"] : none;
  requireTaken(units, "banner", s.ids.units.banner);
  requireTaken(units, "interstitial", s.ids.units.interstitial);
  requireTaken(units, "rewarded", s.ids.units.rewarded);
  requireTaken(units, "rewardedInterstitial", s.ids.units.rewardedInterstitial);
  requireTaken(units, "appOpen", s.ids.units.appOpen);
  requireTaken(providers, "primary", s.ids.primaryProvider);
  requireTaken(providers, "second", s.ids.secondProvider);
  // This looks at the settings, not the file, so it covers defaults as well. requireTaken() alone
  // would let an empty text through if it had been read as written.
  fuzz::require(!s.ids.units.banner.empty() && !s.ids.units.interstitial.empty() && !s.ids.units.rewarded.empty() &&
                    !s.ids.units.rewardedInterstitial.empty() && !s.ids.units.appOpen.empty() &&
                    !s.ids.primaryProvider.empty() && !s.ids.secondProvider.empty(),
                "an empty id or label was taken");
  // Two yes-or-no answers are compared: "required" must give Required, and any other value, text
  // or not, must give something else.
  if (root.contains("consent"))
    fuzz::require((root["consent"] == "required") == (s.consent == AdSettings::Consent::Required),
                  "consent was not read as written");
  return 0;
}
