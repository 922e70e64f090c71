// The command line: any arguments are either refused with a reason or accepted with values the
// game can use (a positive finite run length, at least one order, no empty paths).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script.h"
#include "fuzz_support.h"

namespace {

// Arguments the parser knows, so the fuzzer reaches the values behind them quickly.
const char* const kFlags[] = {"--data-dir", "--headless", "--seed", "--seconds", "--script",
                              "--autoplay", "--screenshot", "--log", "--help", "-h"};

void requireSet(const std::optional<std::string>& value, const char* what) {
  fuzz::require(!value || !value->empty(), std::string(what) + " accepted as an empty text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::string> arguments;
  while (input.remaining_bytes() > 0 && arguments.size() < 32) {
    if (input.ConsumeBool()) arguments.emplace_back(input.PickValueInArray(kFlags));
    else arguments.push_back(input.ConsumeRandomLengthString(48));
  }
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  if (!parsed.options) {
    fuzz::require(!parsed.error.empty(), "refused without a reason");
    return 0;
  }
  fuzz::require(parsed.error.empty(), "accepted with a reason: " + parsed.error);
  const CommandLine& options = *parsed.options;
  for (const auto& seconds : {options.seconds, options.monkey})
    fuzz::require(!seconds || (*seconds > 0 && *seconds <= script::kMaxSeconds),
                  "--seconds or --monkey accepted a value that is not above 0 and at most a day");
  fuzz::require(!options.autoplay || *options.autoplay >= 1, "--autoplay accepted fewer than one order");
  requireSet(options.dataDir, "--data-dir");
  requireSet(options.script, "--script");
  requireSet(options.screenshot, "--screenshot");
  requireSet(options.logFile, "--log");
  return 0;
}
