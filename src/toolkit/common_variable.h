#pragma once
// Shared settings of the small self-animating widgets; each widget gives them its meaning.
#include "engine/ease.h"
#include "engine/object.h"

namespace Larkspur {

class CommonVariable : public eng::Component {
 public:
  float Speed = 1;
  bool UnscaleTime = false;
  bool Local = false;
  bool Loop = false;
  eng::Ease EaseType = eng::Ease::Linear;
};

}  // namespace Larkspur
