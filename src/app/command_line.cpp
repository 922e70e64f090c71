/*
 * Turns the argument list into a CommandLine, or into an error text with no options. The parser
 * walks the list once, and options that take a value consume the following argument as well.
 * Numbers must fill their whole argument and lie in range, and the first bad argument ends the
 * parse. Conflicts between options are judged only after the walk, so their order does not matter.
 */
#include "app/command_line.h"
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "engine/log.h"
#include "engine/portability.h"

namespace {

template <class T>
std::optional<T> parseNumber(const std::string& text) {
  // from_chars serves the whole-number types here; floating-point text goes through the engine's
  // own parser.
  if constexpr (std::is_floating_point_v<T>) {
    return eng::parseDouble(text);
  } else {
    T value{};
    const char* end = text.data() + text.size();
    // Success alone is not enough: "12x" parses as 12 but leaves ptr at the x, so the end must be
    // reached too. Empty text, a leading space or plus sign, and a value too large for T fail, as
    // does "-1" for an unsigned T.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
  }
}

}  // namespace

const char* usageText() {
  return "usage: foodstall [--data-dir DIR] [--headless] [--seed N] [--seconds S]\n"
         "                 [--script FILE] [--autoplay N] [--monkey SECONDS]\n"
         "                 [--screenshot PATH] [--log FILE] [--help]\n";
}

std::string helpText() {
  // The std::string comes first so that the literals after it can be joined with +.
  return std::string(usageText()) +
         "\n"
         "  --data-dir DIR     where the game keeps its store and files; by default\n"
         "                     " + defaultDataDir() + "\n"
         "  --headless         no window or sound; fixed 1/60 s steps, as fast as it goes\n"
         "  --seed N           repeat a run's random choices exactly (0 to 4294967295)\n"
         "  --seconds S        stop after S seconds of the run's time (at most 86400)\n"
         "  --script FILE      play a script of waits, taps, drags, keys and screenshots\n"
         "  --autoplay N       play N whole orders by itself, then stop\n"
         "  --monkey SECONDS   tap at random like a small child, checking its promises\n"
         "  --screenshot PATH  write the last frame as a PNG when the run ends\n"
         "  --log FILE         write the log to FILE as well\n"
         "  --help, -h         this text\n"
         "\n"
         "Keys: Escape is the phone's back key (it asks whether to leave the game); F11 or\n"
         "Alt+Enter switches fullscreen. The mouse or a finger taps and drags.\n"
         "\n"
         "Environment:\n"
         "  XDG_DATA_HOME      moves the default data folder to $XDG_DATA_HOME/foodstall\n"
         "  FOODSTALL_ASSETS   the assets folder (default: assets beside the program)\n"
         "  FOODSTALL_CLOCK    start the clock at a local time: 2027-01-05T09:00:00\n"
         "  FOODSTALL_NETWORK  'none' plays as if the device were offline\n";
}

std::string defaultDataDir() {
  // A variable that is set but empty counts as unset. With neither variable usable, the result is
  // a folder relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/foodstall";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/foodstall";
  return "foodstall-data";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine options;
  auto fail = [](std::string error) { return ParsedCommandLine{std::nullopt, std::move(error)}; };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Moves i onto the value, so the loop does not read it again as an option; call it once per
    // option. It does not look at dashes: "--script --headless" takes "--headless" as the script's
    // name.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return std::nullopt;
      return arguments[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later in the list still fails the whole
      // command line.
      options.help = true;
    } else if (arg == "--data-dir" || arg == "--script" || arg == "--screenshot" || arg == "--log") {
      auto text = value();
      if (!text) return fail(arg + " needs a value");
      if (arg == "--data-dir") options.dataDir = *text;
      if (arg == "--script") options.script = *text;
      if (arg == "--screenshot") options.screenshot = *text;
      if (arg == "--log") options.logFile = *text;
    } else if (arg == "--seed") {
      auto text = value();
      auto number = text ? parseNumber<std::uint32_t>(*text) : std::nullopt;
      if (!number) return fail("--seed needs a whole number from 0 to 4294967295");
      options.seed = *number;
    } else if (arg == "--seconds" || arg == "--monkey") {
      auto text = value();
      auto number = text ? parseNumber<double>(*text) : std::nullopt;
      // The finite test is needed beside the comparison, because NaN <= 0 is false and would pass.
      if (!number || !std::isfinite(*number) || *number <= 0) return fail(arg + " needs a number of seconds above 0");
      // As for a script's waits: beyond a day is a typing error, and 1e308 would never end.
      if (*number > script::kMaxSeconds) return fail(arg + " can be at most a day (86400 seconds)");
      (arg == "--seconds" ? options.seconds : options.monkey) = *number;
    } else if (arg == "--autoplay") {
      auto text = value();
      auto number = text ? parseNumber<int>(*text) : std::nullopt;
      if (!number || *number < 1) return fail("--autoplay needs a number of orders from 1 up");
      options.autoplay = *number;
    } else {
      return fail("unknown argument: " + eng::log::quoted(arg));
    }
  }
  // --seconds is still allowed beside --monkey; only the two other ways of playing are refused.
  if (options.monkey && (options.autoplay || options.script))
    return fail("--monkey plays by itself: it takes no --autoplay or --script");
  return {options, {}};
}
