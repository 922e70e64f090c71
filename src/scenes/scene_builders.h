#pragma once
// One builder per scene; each creates the scene's objects in the active scene.
namespace scenes {

void buildStartupScene();
void buildLoadingScene();
void buildMainMenuScene();
void buildWashScene();
void buildCookScene();
void buildDeliveryScene();
void buildEatingScene();
void buildStartingTutorialScene();

}  // namespace scenes
