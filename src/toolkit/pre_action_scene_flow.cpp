// The toolkit's scene changes: the loading screen reads the request they leave.
#include "engine/engine.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/pre_action.h"

namespace Larkspur {

eng::Sequence PreAction::LoadSceneWithLoading(std::string SceneName, float time, std::string) {
  const std::string leaving = eng::Engine::current().activeSceneName();
  // The loading screen's art is made ready while the delay runs, not kept all along.
  eng::Engine::current().expectScene(1);
  co_await eng::WaitReal(time);
  GameManager::Pause = false;
  LoadingRequest::SceneName = SceneName;
  LoadingRequest::CurrentSceneName = leaving;
  LoadScene(1);
}

eng::Sequence PreAction::LoadScenenoLoading(std::string SceneName, float time) {
  co_await eng::WaitReal(time);
  GameManager::Pause = false;
  eng::Engine::current().LoadScene(SceneName);
}

void PreAction::LoadScene(int i) { eng::Engine::current().LoadScene(i); }

}  // namespace Larkspur
