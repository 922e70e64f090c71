#pragma once
// The remove control on a tray piece. Removing takes the last piece of a kind off the tray, so
// the control shows only on that piece, and only once it has landed: the piece a child taps is
// always the one that leaves.
#include "engine/object.h"

class ItemsSpawner;

class TrayRemoveControl : public eng::Component {
 public:
  eng::Ref<ItemsSpawner> spawner;
  int food = 0;                   // the piece's food identifier
  eng::Ref<eng::GameObject> control;  // the button, a child of the piece

  void Update() override;
};
