// analytics-settings.json and the environment: any file and any environment load without
// harm; the identifiers and keys they hold are never written to the log nor to describe(), and
// the environment wins over the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/analytics_settings.h"

namespace {

// The arrays are read by index: entry p of kEnvPlatforms must name the same platform as entry p of
// kPlatforms, because the checks at the end build the variable's name from one and ask for the
// settings with the other. Reordering just one of them would hold the iOS variables against
// another platform's values.
const char* const kPlatformPrefixes[] = {"ios", "android", "web"};
const char* const kEnvPlatforms[] = {"IOS", "ANDROID", "WEB"};
const char* const kMemberSuffixes[] = {"Enabled", "GameID", "SDKKey"};
const char* const kEnvSuffixes[] = {"_ENABLED", "_GAME_ID", "_SDK_KEY"};
constexpr AnalyticsPlatform kPlatforms[] = {AnalyticsPlatform::IOS, AnalyticsPlatform::Android,
                                            AnalyticsPlatform::Web};

// A value that cannot occur in any fixed text of the game, so finding it in the log means it leaked.
std::string secret(FuzzedDataProvider& input) {
  // The closing "x" ends the number, so one secret is never the start of a longer one: "s3cr3t12x"
  // is not found in "s3cr3t123x". Once the input has run out the number is 0, which gives
  // "s3cr3t0x".
  return "s3cr3t" + std::to_string(input.ConsumeIntegral<std::uint32_t>()) + "x";
}

void requireNoSecret(const std::string& text, const std::vector<std::string>& secrets, const char* where) {
  for (const std::string& value : secrets)
    fuzz::require(text.find(value) == std::string::npos, std::string("a secret shows in ") + where + ": " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchDir dir;
  fuzz::CollectedLog& log = fuzz::collectLog();
  log.clear();
  dir.clear();
  FuzzedDataProvider input(data, size);
  const auto file = dir.path() / AnalyticsSettings::kFileName;

  if (input.ConsumeBool()) {
    // Any bytes at all: loading must neither crash nor throw.
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // load() opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
    AnalyticsSettings::load(dir.path(), [](const std::string&) { return std::nullopt; });
    return 0;
  }

  // A file of the right and wrong members and kinds, and an environment, holding secrets.
  std::vector<std::string> secrets;
  nlohmann::json root = nlohmann::json::object();
  // Each round uses up input, so the loop ends even when a repeated member overwrites an earlier
  // one and root.size() stands still.
  while (input.remaining_bytes() > 0 && root.size() < 12 && input.ConsumeBool()) {
    std::string member = input.ConsumeBool() ? std::string(input.PickValueInArray(kPlatformPrefixes)) +
                                                   input.PickValueInArray(kMemberSuffixes)
                                             : "x" + std::to_string(input.ConsumeIntegral<std::uint8_t>());
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0: root[member] = input.ConsumeBool(); break;
      case 1: secrets.push_back(secret(input)); root[member] = secrets.back(); break;
      case 2: root[member] = input.ConsumeIntegral<int>(); break;
      // A secret inside an array is a value of the wrong kind, which catches an error line that
      // quotes what it rejects.
      default: secrets.push_back(secret(input)); root[member] = nlohmann::json::array({secrets.back()}); break;
    }
  }
  std::ofstream(file) << root.dump();

  std::map<std::string, std::string> environment;
  while (input.remaining_bytes() > 0 && input.ConsumeBool()) {
    const std::string name = std::string("FOODSTALL_ANALYTICS_") + input.PickValueInArray(kEnvPlatforms) +
                             input.PickValueInArray(kEnvSuffixes);
    if (input.ConsumeBool()) {
      secrets.push_back(secret(input));
      environment[name] = secrets.back();
    } else {
      // These texts stay out of the secrets: they may be one letter or empty, and find() reports
      // an empty text in every line, so the check would fail on harmless output.
      environment[name] = input.ConsumeRandomLengthString(8);
    }
  }
  const AnalyticsSettings settings = AnalyticsSettings::load(dir.path(), [&](const std::string& name) {
    const auto found = environment.find(name);
    return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
  });

  for (const auto& line : log.errors) requireNoSecret(line, secrets, "an error line");
  for (const auto& line : log.others) requireNoSecret(line, secrets, "a log line");
  for (int p = 0; p < 3; ++p) {
    requireNoSecret(settings.describe(kPlatforms[p]), secrets, "describe()");
    const AnalyticsPlatformSettings values = settings.forPlatform(kPlatforms[p]);
    const std::string env = std::string("FOODSTALL_ANALYTICS_") + kEnvPlatforms[p];
    // The text is compared as it stands, so a variable set to an empty text must win over the file
    // too.
    if (const auto id = environment.find(env + "_GAME_ID"); id != environment.end())
      fuzz::require(values.gameID == id->second, "the environment's game id did not win over the file");
    if (const auto key = environment.find(env + "_SDK_KEY"); key != environment.end())
      fuzz::require(values.sdkKey == key->second, "the environment's SDK key did not win over the file");
  }
  return 0;
}
