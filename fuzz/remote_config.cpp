// remote-config.json: any bytes give exactly one answer. A flat object of texts is served value
// for value; anything else is a failed answer with one error line and no values.
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_support.h"
#include "platform/desktop_analytics_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchDir dir;
  fuzz::CollectedLog& log = fuzz::collectLog();
  log.clear();
  dir.clear();
  std::ofstream(dir.path() / DesktopAnalyticsClient::kRemoteConfigFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  double now = 0;
  DesktopAnalyticsClient client(dir.path(), [&now] { return now; });
  int answers = 0;
  bool ok = false;
  client.fetchRemoteConfig([&](bool answer) {
    ++answers;
    ok = answer;
  });
  now = 1;
  client.deliverDueAnswers();
  fuzz::require(answers == 1, "a fetch got " + std::to_string(answers) + " answers");

  // The same library reads the file here, as the oracle of what a flat object of texts holds.
  const auto root = nlohmann::json::parse(data, data + size, nullptr, false);
  bool flatTexts = root.is_object();
  for (const auto& value : root) flatTexts = flatTexts && value.is_string();
  fuzz::require(ok == flatTexts, ok ? "a file that is not a flat object of texts was accepted"
                                    : "a flat object of texts was refused");
  if (!ok) {
    fuzz::require(log.errors.size() == 1, "a refused file gave " + std::to_string(log.errors.size()) + " error lines");
    if (root.is_object())
      for (const auto& [key, value] : root.items())
        fuzz::require(!client.remoteValue(key), "a refused file still serves " + key);
    return 0;
  }
  fuzz::require(log.errors.empty(), "an accepted file logged an error");
  for (const auto& [key, value] : root.items())
    fuzz::require(client.remoteValue(key) == value.get<std::string>(), "the value of " + key + " changed");
  return 0;
}
