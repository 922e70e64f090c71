#pragma once
// Shortcuts on scene objects. Re-parenting keeps the child's world position.
#include "engine/math.h"

namespace eng {
class GameObject;
class TouchArea;
}  // namespace eng

namespace Larkspur {

class ExtensionMethod {
 public:
  static void ResetTranform(eng::GameObject& obj);
  // Puts `obj` under a new "Temp Holder" at `pos`, itself under HoldOrginalParent (nullptr:
  // the scene root). HoldTemporayParent and AllowToMovePostion are not used.
  static void MakeChild(eng::GameObject& obj, eng::GameObject* HoldTemporayParent, eng::GameObject* HoldOrginalParent,
                        bool AllowToMovePostion, eng::Vec3 pos);
  // Only while HoldTemporayParent exists: back under HoldOrginalParent, and the holder goes.
  static void UnChildIt(eng::GameObject& obj, eng::GameObject* HoldTemporayParent, eng::GameObject* HoldOrginalParent,
                        bool AllowToMovePostion);
  static void Destory(eng::GameObject* Obj);
  static eng::TouchArea* Get2DCollider(eng::GameObject& Obj);
  static void Active(eng::GameObject& Obj);
  static void UnActive(eng::GameObject& Obj);
};

}  // namespace Larkspur
