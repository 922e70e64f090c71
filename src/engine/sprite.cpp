/*
 * Picks the sprites to draw, visible and active ones only, ordered from lowest to highest
 * sortingOrder.
 */
#include "engine/sprite.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

std::vector<SpriteRenderer*> SpriteRenderer::drawList(const Engine& engine) {
  auto sprites = engine.FindObjectsOfType<SpriteRenderer>();
  std::erase_if(sprites, [](const SpriteRenderer* s) { return !s->visible || !s->isActiveAndEnabled(); });
  // Stable, so sprites with equal sortingOrder keep the engine's order.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  return sprites;
}

}  // namespace eng
