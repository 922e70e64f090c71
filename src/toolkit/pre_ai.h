#pragma once
// A marker component with no behaviour, kept for the scenes that carry it.
#include "engine/object.h"

namespace Larkspur {

class PreAI : public eng::Component {};

}  // namespace Larkspur
