/*
 * Reports the level's start, then runs two coroutines with the same 6.2 s: one leads to the eating
 * scene, the other reports completion under whatever scene name is active after its wait.
 */
#include "kitchen/delivery_scene.h"

#include "analytics/analytics_events.h"
#include "engine/engine.h"
#include "toolkit/pre_action.h"

void DeliveryScene::Start() {
  Larkspur::Singleton<AnalyticsEvents>::Instance()->LevelStarted(eng::Engine::current().activeSceneName());
  StartCoroutine(Larkspur::PreAction::LoadSceneWithLoading(kNextScene, kSeconds, ""));
  StartCoroutine(reportCompleted(kSeconds));
}

eng::Sequence DeliveryScene::reportCompleted(float seconds) {
  co_await eng::WaitGame(seconds);
  Larkspur::Singleton<AnalyticsEvents>::Instance()->LevelCompleted(eng::Engine::current().activeSceneName());
}
