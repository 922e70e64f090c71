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
#include "engine/engine.h"
#include "platform/device.h"
#include "platform/sqlite_preference_store.h"
#include "platform/web/browser.h"
#include "ui/ui_controller.h"

namespace {

constexpr const char* kDataDir = "/data";   // mounted on IndexedDB by web/pre.js
constexpr const char* kAssetRoot = "/assets";  // packed into foodstall.data

// A browser cannot close its tab: "Bye bye!" closes the stall over the stopped game, and
// "play again" carries on with the exit popup put away.
void closeStall(GameRun& run) {
  run.device().quitRequested = false;
  for (auto* controller : run.engine()->FindObjectsOfType<UIController>())
    if (controller->Exit_PopUp && controller->Exit_PopUp->gameObject().activeInHierarchy()) controller->Close_Exiit();
  emscripten_pause_main_loop();
  web::closeStall();
}

void frame(void* argument) {
  auto* run = static_cast<GameRun*>(argument);
  if (run->device().quitRequested) return closeStall(*run);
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
