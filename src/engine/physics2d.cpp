/*
 * Each query gathers the active areas on the mask, then filters or orders that list, so its cost
 * grows with the scene's touch areas. Point queries keep the gathered order; the ray query is a
 * line query that keeps the first hit. With no engine alive, every query comes back empty or null.
 */
#include "engine/physics2d.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/touch_area.h"

namespace eng {
namespace {

bool onMask(const TouchArea& area, int layerMask) {
  const int layer = area.gameObject().layer;
  // The range test must come first: shifting by a negative count, or by 32 or more, is undefined.
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u);
}

std::vector<TouchArea*> liveAreas(int layerMask) {
  std::vector<TouchArea*> areas;
  if (!Engine::exists()) return areas;
  for (auto* area : Engine::current().FindObjectsOfType<TouchArea>())
    if (area->isActiveAndEnabled() && onMask(*area, layerMask)) areas.push_back(area);
  return areas;
}

}  // namespace

std::vector<TouchArea*> Physics2D::OverlapPointAll(Vec2 world, int layerMask) {
  auto areas = liveAreas(layerMask);
  std::erase_if(areas, [&](const TouchArea* area) { return !area->contains(world); });
  return areas;
}

TouchArea* Physics2D::OverlapPointNearest(Vec2 world, std::string_view tag, int layerMask) {
  TouchArea* nearest = nullptr;
  float best = 0;
  for (auto* area : OverlapPointAll(world, layerMask)) {
    if (area->gameObject().tag != tag) continue;
    const float distance = (area->gameObject().position().xy() - world).length();
    if (!nearest || distance < best) {
      nearest = area;
      best = distance;
    }
  }
  return nearest;
}

std::vector<TouchArea*> Physics2D::LinecastAll(Vec2 a, Vec2 b, int layerMask) {
  std::vector<std::pair<float, TouchArea*>> hits;
  for (auto* area : liveAreas(layerMask))
    if (auto entry = area->segmentEntry(a, b)) hits.emplace_back(*entry, area);
  // Comparing only the entries leaves ties in gathered order; comparing whole pairs would order
  // them by pointer.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<TouchArea*> areas;
  areas.reserve(hits.size());
  for (auto& hit : hits) areas.push_back(hit.second);
  return areas;
}

TouchArea* Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  const float length = direction.length();
  // Dividing by the length makes any direction count as a unit one: (3, 4) with distance 10 is
  // scaled by 2 and ends 10 units away.
  const Vec2 end = length > 0 && distance > 0 ? origin + direction * (distance / length) : origin;
  auto hits = LinecastAll(origin, end, layerMask);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace eng
