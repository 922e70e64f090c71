#pragma once
// What the washing scene's components need beyond the props the scene builder placed.
namespace eng {
class GameObject;
}

namespace scenes {

// Call at the end of buildWashScene(), once every prop is made.
void setupWashing();

}  // namespace scenes
