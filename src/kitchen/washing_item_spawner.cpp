/*
 * Reads the stored counts, lets GatheredPieces turn them into a list of usable kinds, and places
 * one piece per entry at a random point of the spawn rectangle.
 */
#include "kitchen/washing_item_spawner.h"

#include "engine/node_tweens.h"
#include "engine/sprite.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/pre_action.h"

using Larkspur::PreAction;

void ItemSpawner::Start() {
  ItemsIndex = PlayerPrefs::GetIntList(pref_keys::TotalfoodHold);
  StartCoroutine(spawnAll(eng::Ref<ItemSpawner>(this), GatheredPieces(ItemsIndex, ItemTemplates, "ItemSpawner")));
}

// The pieces drop in one after another, so the basin fills visibly.
eng::Sequence ItemSpawner::spawnAll(eng::Ref<ItemSpawner> self, std::vector<int> pieces) {
  for (int food : pieces) {
    self->spawn(food);
    co_await eng::WaitGame(0.05f);
  }
}

void ItemSpawner::spawn(int food) {
  eng::GameObject* parent = ParentObjject.get();
  if (!parent) parent = &gameObject();
  // The index is not checked here: spawn relies on GatheredPieces having passed only kinds with a
  // template.
  auto piece = ItemTemplates[food](*parent);
  if (!piece) return;
  piece->setPosition({PreAction::RandomFloat(MinX, MaxX), PreAction::RandomFloat(MinY, MaxY), 0});
  piece->setEulerAngles({0, 0, 0});
  // Each piece is drawn over those before it: the first gets 2 by default, the next 3. A template
  // that returns nothing uses up no number.
  if (auto* sprite = piece->GetComponent<eng::SpriteRenderer>()) sprite->sortingOrder = CurrentSpawningIndex;
  ++CurrentSpawningIndex;
  eng::DOPunchScale(*piece, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
}
