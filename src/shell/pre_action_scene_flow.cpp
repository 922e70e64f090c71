// The toolkit's scene-change and pause operations: they stand on the game manager and the
// loading screen of the shell.
#include "engine/engine.h"
#include "shell/game_manager.h"
#include "shell/loading_controller.h"
#include "toolkit/pre_action.h"

namespace Larkspur {

// Only the engine's time scale changes here; the GameManager flag that Pause and GameIsPause use
// is a separate state, so neither pair implies the other.
void PreAction::TimePause() { eng::Engine::current().time().timeScale = 0; }
void PreAction::TimeResume() { eng::Engine::current().time().timeScale = 1; }
void PreAction::Pause() { GameManager::Pause = true; }
void PreAction::Resume() { GameManager::Pause = false; }
bool PreAction::GameIsPause() { return GameManager::Pause; }

// Nothing runs until the caller starts the sequence. The third argument is ignored: the scene
// being left is read from the engine, before the wait, while it is still the active one.
eng::Sequence PreAction::LoadSceneWithLoading(std::string SceneName, float time, std::string) {
  const std::string leaving = eng::Engine::current().activeSceneName();
  co_await eng::WaitReal(time);
  GameManager::Pause = false;
  // Both names are static, so they outlive the scene change; they must be set before scene 1 is
  // loaded.
  LoadingController::SceneName = SceneName;
  LoadingController::CurrentSceneName = leaving;
  LoadScene(1);
}

eng::Sequence PreAction::LoadScenenoLoading(std::string SceneName, float time) {
  co_await eng::WaitReal(time);
  GameManager::Pause = false;
  eng::Engine::current().LoadScene(SceneName);
}

void PreAction::LoadScene(int i) { eng::Engine::current().LoadScene(i); }

}  // namespace Larkspur
