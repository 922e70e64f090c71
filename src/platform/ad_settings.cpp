/*
 * Turns a JSON text into AdSettings, or into the defaults plus one error message. parseAdSettings
 * walks the known keys section by section, and Reader's methods check each value's type and range
 * before writing it into the settings. Absent keys keep their defaults and unknown keys are
 * ignored. Reading goes on after a problem, but the partly filled settings are then thrown away at
 * the end, so a caller gets either the whole text applied or none of it.
 */
#include "platform/ad_settings.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Durations above an hour are a typing error, not a wish; so is time away beyond a week.
constexpr double kLongestSeconds = 3600;
constexpr double kLongestAwaySeconds = 7 * 24 * 3600;

struct Reader {
  std::optional<std::string> error;

  // Only the first problem is kept, so the message names the earliest one in reading order.
  void fail(const std::string& what) {
    if (!error) error = what;
  }
  void flag(const Json& object, const char* key, bool& out, const std::string& where) {
    // An absent key keeps the value already in out. This test must come first, because operator[]
    // on a const Json needs the key to exist.
    if (!object.contains(key)) return;
    if (!object[key].is_boolean()) return fail(where + key + " must be true or false");
    out = object[key].get<bool>();
  }
  void text(const Json& object, const char* key, std::string& out, const std::string& where = "") {
    if (!object.contains(key)) return;
    if (!object[key].is_string()) return fail(where + key + " must be a text");
    out = object[key].get<std::string>();
  }
  // An id or a label: an empty one would name nothing.
  void name(const Json& object, const char* key, std::string& out, const std::string& where) {
    // Reading starts from the present value, so an absent key passes the test below with its
    // default, while a given empty text is refused and out stays as it was.
    std::string read = out;
    text(object, key, read, where);
    if (read.empty()) return fail(where + key + " must not be empty");
    out = std::move(read);
  }
  void seconds(const Json& object, const char* key, float& out, double longest = kLongestSeconds,
               const std::string& where = "") {
    if (!object.contains(key)) return;
    const auto& value = object[key];
    // The type is tested first because get<double> throws on a text. Both ends are allowed: with
    // the usual limit 3600 passes and 3600.5 is refused.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
        value.get<double>() > longest)
      return fail(where + key + " must be a number of seconds from 0 to " + std::to_string(static_cast<long>(longest)));
    out = static_cast<float>(value.get<double>());
  }
  void count(const Json& object, const char* key, int& out, int most, const std::string& where) {
    if (!object.contains(key)) return;
    const auto& value = object[key];
    // A value written 3.0 is parsed as floating point and refused. The range is checked in 64 bits
    // before narrowing, since 4294967297 would turn into 1 as a 32-bit int.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > most)
      return fail(where + key + " must be a whole number from 0 to " + std::to_string(most));
    out = static_cast<int>(value.get<std::int64_t>());
  }
  // "caps": false drops every cap; an object sets the caps it names.
  void caps(const Json& root, AdSettings::Caps& out) {
    if (!root.contains("caps")) return;
    const auto& caps = root["caps"];
    // Only the literal false matches; 0 and true go on to the object test and are refused there.
    if (caps == false) {
      out = AdSettings::Caps::none();
      return;
    }
    if (!caps.is_object()) return fail("caps must be an object or false");
    seconds(caps, "gapSeconds", out.gapSeconds, kLongestSeconds, "caps.");
    seconds(caps, "firstAfterSeconds", out.firstAfterSeconds, kLongestSeconds, "caps.");
    count(caps, "perHour", out.perHour, AdSettings::Caps::kMostPerHour, "caps.");
    seconds(caps, "appOpenAwaySeconds", out.appOpenAwaySeconds, kLongestAwaySeconds, "caps.");
  }
  // Returns a pointer into parent, valid only while parent lives. An absent key and a wrong type
  // both give nullptr, but only the wrong type records an error.
  const Json* object(const Json& parent, const char* key) {
    if (!parent.contains(key)) return nullptr;
    if (!parent[key].is_object()) {
      fail(std::string(key) + " must be an object");
      return nullptr;
    }
    return &parent[key];
  }
};

}  // namespace

AdSettingsRead parseAdSettings(std::string_view text) {
  AdSettingsRead read;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return {AdSettings{}, "not valid JSON"};
  if (!root.is_object()) return {AdSettings{}, "the top level must be an object"};

  Reader reader;
  AdSettings& s = read.settings;
  if (const Json* fill = reader.object(root, "fill")) {
    reader.flag(*fill, "banner", s.fill.banner, "fill.");
    reader.flag(*fill, "mediumRectangle", s.fill.mediumRectangle, "fill.");
    reader.flag(*fill, "interstitial", s.fill.interstitial, "fill.");
    reader.flag(*fill, "rewarded", s.fill.rewarded, "fill.");
    reader.flag(*fill, "rewardedInterstitial", s.fill.rewardedInterstitial, "fill.");
    reader.flag(*fill, "appOpen", s.fill.appOpen, "fill.");
  }
  if (const Json* second = reader.object(root, "secondNetwork")) {
    reader.flag(*second, "supported", s.second.supported, "secondNetwork.");
    reader.flag(*second, "interstitial", s.second.interstitial, "secondNetwork.");
    reader.flag(*second, "rewarded", s.second.rewarded, "secondNetwork.");
  }
  reader.seconds(root, "loadSeconds", s.loadSeconds);
  reader.text(root, "loadError", s.loadError);
  reader.text(root, "showError", s.showError);
  reader.seconds(root, "rewardedSeconds", s.rewardedSeconds);
  reader.seconds(root, "closeDelaySeconds", s.closeDelaySeconds);
  if (root.contains("consent")) {
    const auto& consent = root["consent"];
    // Comparing with a value of another type is simply false, so a number or null also ends in the
    // error.
    if (consent == "required") s.consent = AdSettings::Consent::Required;
    else if (consent == "notRequired") s.consent = AdSettings::Consent::NotRequired;
    else reader.fail("consent must be \"required\" or \"notRequired\"");
  }
  reader.text(root, "consentError", s.consentError);
  reader.flag(root, "parentalGate", s.parentalGate, "");
  reader.caps(root, s.caps);
  if (const Json* units = reader.object(root, "units")) {
    reader.name(*units, "banner", s.ids.units.banner, "units.");
    reader.name(*units, "interstitial", s.ids.units.interstitial, "units.");
    reader.name(*units, "rewarded", s.ids.units.rewarded, "units.");
    reader.name(*units, "rewardedInterstitial", s.ids.units.rewardedInterstitial, "units.");
    reader.name(*units, "appOpen", s.ids.units.appOpen, "units.");
  }
  if (const Json* providers = reader.object(root, "providers")) {
    reader.name(*providers, "primary", s.ids.primaryProvider, "providers.");
    reader.name(*providers, "second", s.ids.secondProvider, "providers.");
  }

  // One bad field drops the good ones too: with loadSeconds 2 and closeDelaySeconds -1, the result
  // holds the defaults for both.
  if (reader.error) return {AdSettings{}, reader.error};
  return read;
}
