#pragma once
// Lays the washed foods out in a row on the cooking scene's tray when the scene starts.
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"
#include "kitchen/washing_gathered_pieces.h"
#include "toolkit/singleton.h"

class ItemSpawnerRec : public Larkspur::Singleton<ItemSpawnerRec> {
 public:
  std::vector<int> ItemsIndex;               // gathered count per food kind
  std::vector<PieceTemplate> ItemTemplates;  // by food identifier; tagged "food", touchable
  int CurrentSpawningIndex = 2;              // drawing order of the next piece
  float MinX = 0.5f;                         // step between neighbours along the row
  float StartingPostionX = -3.76f;           // local x of the next piece
  eng::Ref<eng::GameObject> ParentObjject;   // the tray
  int TotalCount = 0;                        // pieces created so far

  void Start() override;

 private:
  static eng::Sequence spawnAll(eng::Ref<ItemSpawnerRec> self, std::vector<int> pieces);
  void spawn(int food);
};
