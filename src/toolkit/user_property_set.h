#pragma once
// Creates the random-number memories once per run, at the first start of any such component.
#include "engine/object.h"

namespace Larkspur {

class UserPropertySet : public eng::Component {
 public:
  static inline bool AticeOnce = false;

  void Start() override;
};

}  // namespace Larkspur
