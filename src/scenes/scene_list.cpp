#include "scenes/scene_list.h"

#include "engine/engine.h"
#include "scenes/scene_builders.h"

void registerGameScenes(eng::Engine& engine) {
  // The first two are opened by position, so their names are only labels for the log.
  engine.registerScene("#0", scenes::buildStartupScene);
  engine.registerScene("#1", scenes::buildLoadingScene);
  engine.registerScene("2_Main Menu", scenes::buildMainMenuScene);
  engine.registerScene("3_Wash Scene", scenes::buildWashScene);
  engine.registerScene("4_Cook", scenes::buildCookScene);
  engine.registerScene("5_Delivery Scene", scenes::buildDeliveryScene);
  engine.registerScene("6_Eating Scene", scenes::buildEatingScene);
  engine.registerScene("7_Starting Tutorial", scenes::buildStartingTutorialScene);
}
