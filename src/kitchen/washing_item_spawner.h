#pragma once
// Scatters the gathered foods over the basin's water when the washing scene starts.
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"
#include "kitchen/washing_gathered_pieces.h"

class ItemSpawner : public eng::Component {
 public:
  std::vector<int> ItemsIndex;  // gathered count per food kind
  std::vector<PieceTemplate> ItemTemplates;  // by food identifier
  int CurrentSpawningIndex = 2;  // drawing order of the next piece
  float MinX = -2.4f, MaxX = 2.48f, MinY = -5.03f, MaxY = -2.57f;  // spawn rectangle, world units
  eng::Ref<eng::GameObject> ParentObjject;

  void Start() override;

 private:
  static eng::Sequence spawnAll(eng::Ref<ItemSpawner> self, std::vector<int> pieces);
  void spawn(int food);
};
