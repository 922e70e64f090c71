#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::optional<std::string> dataDir;
  bool headless = false;
  std::optional<std::uint32_t> seed;
  std::optional<double> seconds;
  std::optional<std::string> script;
  std::optional<int> autoplay;
  std::optional<double> monkey;  // seconds of random play
  std::optional<std::string> screenshot;
  std::optional<std::string> logFile;
  bool help = false;
};

struct ParsedCommandLine {
  std::optional<CommandLine> options;  // empty when the arguments are bad
  std::string error;                   // what was wrong, for the usage message
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);
const char* usageText();
// What --help prints: each option, the keys, the default data folder and the environment
// variables, in one screenful.
std::string helpText();
// The user's data folder: $XDG_DATA_HOME/foodstall, else ~/.local/share/foodstall.
std::string defaultDataDir();
