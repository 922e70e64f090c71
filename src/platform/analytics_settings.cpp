/*
 * Fills one settings object from a JSON file and then from environment variables, and hands out
 * one platform's share of it. Both readers walk the same table of member pointers, so a platform's
 * row decides its file member names, its variable names and the fields they land in. A bad value
 * is logged and skipped, which leaves whatever was there before.
 */
#include "platform/analytics_settings.h"

#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/text_file.h"

namespace {

// One row ties a platform's names to its three members. The pointers to members let both readers
// write through whichever row matches, with no branch per platform.
struct PlatformFields {
  AnalyticsPlatform platform;
  const char* fileName;     // prefix of the file's members
  const char* envName;      // part of the environment variables' names
  const char* logName;
  bool AnalyticsSettings::*enabled;
  std::string AnalyticsSettings::*gameID;
  std::string AnalyticsSettings::*sdkKey;
};

constexpr std::array<PlatformFields, 3> kPlatforms{{
    {AnalyticsPlatform::IOS, "ios", "IOS", "iOS", &AnalyticsSettings::iosEnabled, &AnalyticsSettings::iosGameID,
     &AnalyticsSettings::iosSDKKey},
    {AnalyticsPlatform::Android, "android", "ANDROID", "Android", &AnalyticsSettings::androidEnabled,
     &AnalyticsSettings::androidGameID, &AnalyticsSettings::androidSDKKey},
    {AnalyticsPlatform::Web, "web", "WEB", "web", &AnalyticsSettings::webEnabled, &AnalyticsSettings::webGameID,
     &AnalyticsSettings::webSDKKey},
}};

// A value outside the table falls back to the first row, iOS, so there is a row to return whatever
// is passed.
const PlatformFields& fieldsOf(AnalyticsPlatform platform) {
  for (const auto& fields : kPlatforms)
    if (fields.platform == platform) return fields;
  return kPlatforms.front();
}

void settingError(const std::string& line) { eng::log::error("analytics settings: " + line); }

// Error lines name the member, never its value: a value may be a key.
void readFile(const std::filesystem::path& file, AnalyticsSettings& settings) {
  const TextFile read = readTextFile(file, kSettingsFileLimit);
  if (read.status == TextFile::Status::Missing) return;
  if (read.status == TextFile::Status::Unreadable) {
    settingError("cannot read " + file.string() + " (" + read.reason + "); it is ignored");
    return;
  }
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object, so
  // damaged text and a wrong top level share the branch below.
  const auto root = nlohmann::json::parse(read.text, nullptr, false);
  if (!root.is_object()) {
    settingError(file.string() + " is not a JSON object; it is ignored");
    return;
  }
  for (const auto& [member, value] : root.items()) {
    bool known = false;
    for (const auto& fields : kPlatforms) {
      // Names match exactly, case included: "iosGameID" is the prefix "ios" plus "GameID", while
      // "IosGameID" matches no row and is warned about as unknown.
      const std::string prefix = fields.fileName;
      if (member == prefix + "Enabled") {
        known = true;
        if (value.is_boolean()) settings.*fields.enabled = value.get<bool>();
        else settingError(member + " must be true or false; it is ignored");
      } else if (member == prefix + "GameID" || member == prefix + "SDKKey") {
        known = true;
        auto target = member == prefix + "GameID" ? fields.gameID : fields.sdkKey;
        if (value.is_string()) settings.*target = value.get<std::string>();
        else settingError(member + " must be a text; it is ignored");
      }
    }
    if (!known) eng::log::warning("analytics settings: unknown setting " + eng::log::quoted(member) + " is ignored");
  }
}

void readEnvironment(const AnalyticsSettings::Environment& environment, AnalyticsSettings& settings) {
  for (const auto& fields : kPlatforms) {
    const std::string prefix = std::string("FOODSTALL_ANALYTICS_") + fields.envName;
    if (auto flag = environment(prefix + "_ENABLED")) {
      if (*flag == "1" || *flag == "true") settings.*fields.enabled = true;
      else if (*flag == "0" || *flag == "false") settings.*fields.enabled = false;
      else settingError(prefix + "_ENABLED must be 1, 0, true or false; it is ignored");
    }
    // A variable that is set but empty still counts as given by processEnvironment, so it blanks
    // the value from the file; an unset one leaves that value alone.
    if (auto id = environment(prefix + "_GAME_ID")) settings.*fields.gameID = *id;
    if (auto key = environment(prefix + "_SDK_KEY")) settings.*fields.sdkKey = *key;
  }
}

}  // namespace

std::optional<std::string> AnalyticsSettings::processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

AnalyticsSettings AnalyticsSettings::load(const std::filesystem::path& dataDir, const Environment& environment) {
  AnalyticsSettings settings;
  readFile(dataDir / kFileName, settings);
  // Runs after the file so that its values overwrite the file's: iosEnabled true in the file and
  // FOODSTALL_ANALYTICS_IOS_ENABLED=0 end as false. An empty function skips this step.
  if (environment) readEnvironment(environment, settings);
  return settings;
}

AnalyticsPlatformSettings AnalyticsSettings::forPlatform(AnalyticsPlatform platform) const {
  const auto& fields = fieldsOf(platform);
  return {this->*fields.enabled, this->*fields.gameID, this->*fields.sdkKey};
}

std::string AnalyticsSettings::describe(AnalyticsPlatform platform) const {
  const auto values = forPlatform(platform);
  return std::string(fieldsOf(platform).logName) + " service " + (values.enabled ? "enabled" : "disabled") +
         ", game id " + (values.gameID.empty() ? "not set" : "set") + ", SDK key " +
         (values.sdkKey.empty() ? "not set" : "set");
}
