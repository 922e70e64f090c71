#pragma once
// The whole program behind main(): store, device, engine, scenes and backend, and the frame
// step with its stop conditions.
#include <filesystem>
#include <memory>

#include "app/command_line.h"

class DesktopDevice;
class SqlitePreferenceStore;
namespace eng {
class Engine;
}
namespace eng::sdl {
class Backend;
}

// Where the art, font and sounds are: $FOODSTALL_ASSETS, else an assets folder beside the
// binary, else the source tree's.
std::filesystem::path findAssetRoot(const char* argv0);

// One run of the game: store, device, engine, scenes and backend, and the step of one frame
// that the desktop's loop and the browser's frame callback both drive.
class GameRun {
 public:
  GameRun(const CommandLine& options, const std::filesystem::path& assetRoot);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // False when the run could not start (a bad log file or script, no window); exitCode() says how.
  bool started() const;
  // Input, script or autoplayer, one engine step, the picture. False once the run is over.
  bool frame();
  // Writes the closing screenshot when one was asked for; the process exit code.
  int finish();
  int exitCode() const;

  DesktopDevice& device();
  // Null until the run has started.
  SqlitePreferenceStore* store();
  eng::Engine* engine();
  eng::sdl::Backend* backend();

 private:
  // Input, script or autoplayer and one engine step; false once the run is over.
  bool step();

  struct State;
  std::unique_ptr<State> state_;
};

// Runs the game to its end: the desktop's loop.
int runGame(const CommandLine& options, const std::filesystem::path& assetRoot);
