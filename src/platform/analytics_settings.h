#pragma once
// The analytics service's settings: per platform an enabled flag, a game identifier and an SDK
// key. They are read at start from DATA_DIR/analytics-settings.json and the environment
// (FOODSTALL_ANALYTICS_<PLATFORM>_ENABLED / _GAME_ID / _SDK_KEY, which win over the file);
// anything missing reads as disabled and empty. The identifiers and keys are never logged.
//
// The file is one flat object with the members iosEnabled, iosGameID, iosSDKKey,
// androidEnabled, androidGameID, androidSDKKey, webEnabled, webGameID, webSDKKey
// (flags as JSON booleans, the rest as texts).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

enum class AnalyticsPlatform { IOS, Android, Web };

struct AnalyticsPlatformSettings {
  bool enabled = false;
  std::string gameID;
  std::string sdkKey;
};

struct AnalyticsSettings {
  bool iosEnabled = false;
  std::string iosGameID;
  std::string iosSDKKey;
  bool androidEnabled = false;
  std::string androidGameID;
  std::string androidSDKKey;
  bool webEnabled = false;
  std::string webGameID;
  std::string webSDKKey;

  static constexpr const char* kFileName = "analytics-settings.json";

  // Looks up one environment variable; the default reads the process environment.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;
  static std::optional<std::string> processEnvironment(const std::string& name);

  // A damaged file or a bad value logs one error line naming the setting (never its value) and
  // leaves that setting at its default.
  static AnalyticsSettings load(const std::filesystem::path& dataDir,
                                const Environment& environment = processEnvironment);

  AnalyticsPlatformSettings forPlatform(AnalyticsPlatform platform) const;
  // For the log: whether the platform is enabled and which values are set, without the values.
  std::string describe(AnalyticsPlatform platform) const;
};
