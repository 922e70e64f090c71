#pragma once
// One review card of the reviews panel: the customer's text and up to three stars.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace eng {
class Label;
}

class Reviews : public eng::Component {
 public:
  eng::Ref<eng::Label> txMessage;
  std::vector<eng::Ref<eng::GameObject>> Stars;  // left to right, at least three
  int totalStars = 0;

  // Shows stars 1 to 3; any other number shows none.
  void GiveStars(int stars);
  void SetMessage(std::string messages);
};
