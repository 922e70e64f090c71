#pragma once
// The remove control on a tray piece. Removing takes the last piece of a kind off the tray, so
// the control shows only on that piece, and only once it has landed: the piece a child taps is
// always the one that leaves. It sits on the corner the scene gives the piece's spot, so the
// controls of neighbouring spots, whose touch areas are larger than their art, never meet.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

class ItemsSpawner;

class TrayRemoveControl : public eng::Component {
 public:
  eng::Ref<ItemsSpawner> spawner;
  int food = 0;                   // the piece's food identifier
  eng::Ref<eng::GameObject> control;  // the button, a child of the piece
  std::vector<eng::Vec2> spotCorners;  // per tray spot, the control's anchor on the piece

  void Update() override;

 private:
  void placeOn(int spot);
};
