#pragma once
// What the washing scene's components need beyond the props the scene builder placed.
#include <string_view>

namespace eng {
class GameObject;
}

namespace scenes {

// Call at the end of buildWashScene(), once every prop is made.
void setupWashing();

// A scene object by name, hidden ones included; nullptr with an error line when it is missing.
eng::GameObject* findSceneObject(std::string_view name);

}  // namespace scenes
