/*
 * Wraps common object operations and lets an object be moved through a temporary parent. MakeChild
 * builds the holder and UnChildIt takes the object out again and destroys it; the caller has to
 * find the holder, since MakeChild returns nothing.
 */
#include "toolkit/extension_method.h"

#include "engine/object.h"
#include "engine/touch_area.h"
#include "toolkit/pre_action.h"

namespace Larkspur {
namespace {

constexpr eng::Vec3 kResetScale{0.004f, 0.004000001f, 0.004f};

}  // namespace

// Position and scale are local, so the result depends on the parent; rotation is left alone.
void ExtensionMethod::ResetTranform(eng::GameObject& obj) {
  obj.setLocalPosition({0, 0, 0});
  obj.setLocalScale(kResetScale);
}

void ExtensionMethod::MakeChild(eng::GameObject& obj, eng::GameObject*, eng::GameObject* HoldOrginalParent, bool,
                                eng::Vec3 pos) {
  auto holder = eng::GameObject::Create("Temp Holder");
  // The holder is placed before it gets a parent, so pos is a world position.
  holder->setPosition(pos);
  holder->setParent(HoldOrginalParent, true);
  obj.setParent(holder.get(), true);
}

void ExtensionMethod::UnChildIt(eng::GameObject& obj, eng::GameObject* HoldTemporayParent,
                                eng::GameObject* HoldOrginalParent, bool) {
  if (!HoldTemporayParent || HoldTemporayParent->isDestroyed()) return;
  // The object must leave before the holder is destroyed, or it would go with it.
  obj.setParent(HoldOrginalParent, true);
  PreAction::DestoryItem(HoldTemporayParent);
}

void ExtensionMethod::Destory(eng::GameObject* Obj) { PreAction::DestoryItem(Obj); }

eng::TouchArea* ExtensionMethod::Get2DCollider(eng::GameObject& Obj) { return Obj.GetComponent<eng::TouchArea>(); }

void ExtensionMethod::Active(eng::GameObject& Obj) { Obj.SetActive(true); }

void ExtensionMethod::UnActive(eng::GameObject& Obj) { Obj.SetActive(false); }

}  // namespace Larkspur
