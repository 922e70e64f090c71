/*
 * Writes fixed values and keeps no count, so one resume ends any number of pauses.
 */
#include "toolkit/game_manager.h"

#include "engine/engine.h"

void GameManager::PauseGame() {
  eng::Engine::current().time().timeScale = 0;
  Pause = true;
}

void GameManager::ResumeGame() {
  eng::Engine::current().time().timeScale = 1;
  Pause = false;
}
