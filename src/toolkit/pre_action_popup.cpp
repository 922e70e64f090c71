#include <string>

#include "engine/log.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_action.h"

namespace Larkspur {
namespace {

// The popup rule lives on the scene's game manager; a scene without one is set up wrongly,
// which must not crash the game.
GameManager* gameManagerFor(std::string_view operation) {
  auto* manager = GameManager::instacne.get();
  if (!manager) eng::log::error(std::string("PreAction.") + std::string(operation) + ": no game manager in the scene");
  return manager;
}

}  // namespace

void PreAction::Open(eng::GameObject& popup) {
  auto* manager = gameManagerFor("Open");
  if (!manager || manager->Is_any_Popup_Open) return;
  popup.SetActive(true);
  GameManager::PauseGame();
  manager->Is_any_Popup_Open = true;
}

void PreAction::Close(eng::GameObject& popup) {
  auto* manager = gameManagerFor("Close");
  if (!manager) return;
  popup.SetActive(false);
  GameManager::ResumeGame();
  manager->Is_any_Popup_Open = false;
}

}  // namespace Larkspur
