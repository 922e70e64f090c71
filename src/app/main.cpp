/*
 * Turns the command line into options and hands them to runGame, whose result becomes the exit
 * code; arguments that do not parse end with 2, help with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto parsed = parseCommandLine(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "foodstall: %s\n%s", parsed.error.c_str(), usageText());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(helpText().c_str(), stdout);
    return 0;
  }
  return runGame(*parsed.options, findAssetRoot(argc > 0 ? argv[0] : nullptr));
}
