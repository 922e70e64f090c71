// The game in a browser tab. The page (web/index.html with web/pre.js) has restored the data
// folder from IndexedDB before main() runs; from then on the browser's frame callback drives
// the same frame step as the desktop's loop, never a blocking loop of our own.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/web/probe.h"
#include "platform/device.h"
#include "platform/sqlite_preference_store.h"
#include "platform/web/browser.h"

namespace {

constexpr const char* kDataDir = "/data";   // mounted on IndexedDB by web/pre.js
constexpr const char* kAssetRoot = "/assets";  // packed into foodstall.data

void frame(void* argument) {
  auto* run = static_cast<GameRun*>(argument);
  if (run->frame()) return;
  emscripten_cancel_main_loop();
  setProbedExitCode(run->finish());
  web::flushStore();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto parsed = parseCommandLine(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "foodstall: %s\n", parsed.error.c_str());
    setProbedExitCode(2);
    return 2;
  }
  CommandLine options = *parsed.options;
  options.dataDir = kDataDir;
  options.headless = false;

  // The run lives as long as the page: the frame callback owns it from here on.
  auto* run = new GameRun(options, kAssetRoot);
  if (!run->started()) {
    setProbedExitCode(run->exitCode());
    return run->exitCode();
  }
  run->store()->onWriteKept = web::flushStore;
  run->device().urlOpener = web::openURL;
  setProbedRun(run);
  emscripten_set_main_loop_arg(frame, run, 0, false);
  return 0;
}
