/*
 * Has PreAction append its random memories once; the static flag turns later components away.
 */
#include "toolkit/user_property_set.h"

#include "toolkit/pre_action.h"

namespace Larkspur {

void UserPropertySet::Start() {
  if (AticeOnce) return;
  PreAction::SetElementsOfRandomBunbers();
  AticeOnce = true;
}

}  // namespace Larkspur
