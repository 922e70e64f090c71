#pragma once
// The UI event system's hit test: every UI element that takes pointer hits under a screen
// point, topmost first. The pointer dispatch uses it so UI blocks the world beneath it.
#include <vector>

#include "engine/math.h"

namespace eng {

class Engine;
class GameObject;

std::vector<GameObject*> RaycastUI(const Engine& engine, Vec2 screenPoint);

}  // namespace eng
