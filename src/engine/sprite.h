#pragma once
// A picture drawn in the world. The backend resolves `sprite` to an image and draws
// drawList() in order; nothing here knows about pixels.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace eng {

class Engine;

class SpriteRenderer : public Component {
 public:
  static constexpr ComponentList kListedAs = ComponentList::Sprites;
  using Listed = SpriteRenderer;
  std::string sprite;  // asset name, e.g. "food_0"
  Vec2 size{1, 1};     // world units before the node's scale
  Color color{};
  int sortingOrder = 0;  // higher draws on top
  bool flipX = false;
  bool flipY = false;
  bool visible = true;

  // Active, enabled, visible sprites in draw order: by sortingOrder, ties in tree order.
  static std::vector<SpriteRenderer*> drawList(const Engine& engine);
};

}  // namespace eng
