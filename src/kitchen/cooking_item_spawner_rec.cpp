/*
 * Turns the stored counts per food kind into a list of food indices, then creates the pieces one
 * by one in a coroutine. The shared draw order and x position advance with each piece, so its
 * place in the row depends on the pieces before it.
 */
#include "kitchen/cooking_item_spawner_rec.h"

#include "engine/sprite.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

void ItemSpawnerRec::Start() {
  ItemsIndex = PlayerPrefs::GetIntList(pref_keys::TotalfoodHold);
  StartCoroutine(
      spawnAll(eng::Ref<ItemSpawnerRec>(this), GatheredPieces(ItemsIndex, ItemTemplates, "ItemSpawnerRec")));
}

eng::Sequence ItemSpawnerRec::spawnAll(eng::Ref<ItemSpawnerRec> self, std::vector<int> pieces) {
  for (int food : pieces) {
    self->spawn(food);
    co_await eng::WaitGame(0.05f);
  }
}

void ItemSpawnerRec::spawn(int food) {
  auto piece = ItemTemplates[food](gameObject());
  // Returning before the counters move means a template that yields nothing leaves no gap in the
  // row.
  if (!piece) return;
  piece->setPosition(gameObject().position());
  piece->setEulerAngles({0, 0, 0});
  if (auto* sprite = piece->GetComponent<eng::SpriteRenderer>()) sprite->sortingOrder = CurrentSpawningIndex;
  ++CurrentSpawningIndex;
  ++TotalCount;
  if (auto* tray = ParentObjject.get()) piece->setParent(tray, false);
  piece->setLocalPosition({StartingPostionX, 0, 0});
  StartingPostionX += MinX;
}
