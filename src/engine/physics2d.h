#pragma once
// Picking queries over the touch areas of the live engine. Layer masks are bit masks of
// object layers (1 << layer). Areas are listed in scene-tree order (the scene's objects, then
// those kept across loads); ray and line casts sort by where they enter, ties in tree order.
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace eng {

class TouchArea;

constexpr int kAllLayers = ~0;

struct Physics2D {
  static std::vector<TouchArea*> OverlapPointAll(Vec2 world, int layerMask = kAllLayers);
  // Of the areas containing `world` whose objects carry `tag`, the one whose object stands
  // nearest `world` (the first of equals). Pieces that lie close, with touch areas reaching
  // past their pictures, share touch room: the piece nearest the finger is the one meant.
  static TouchArea* OverlapPointNearest(Vec2 world, std::string_view tag, int layerMask = kAllLayers);
  // A zero direction (or a distance of 0 or less) tests the origin itself; otherwise the first
  // area met along the ray within `distance`.
  static TouchArea* Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);
  // Every area the segment a→b touches, nearest to a first; zero length: the areas containing a.
  static std::vector<TouchArea*> LinecastAll(Vec2 a, Vec2 b, int layerMask = kAllLayers);
};

}  // namespace eng
