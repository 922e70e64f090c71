#pragma once
// The cash lock of one dress-up option: a lock overlay with the price, shown until the option
// is bought. Its key (named by playerPrefName) holds 1 while locked and 0 once bought; it is
// created with 1 when missing.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

namespace eng {
class Label;
}

class PriceLock : public eng::Component {
 public:
  std::string itemName;  // for the scene's author; nothing reads it
  std::string playerPrefName;
  bool isItemLockByPrice = false;  // clear: the lock does nothing at all
  int price = 0;                   // the dress-up shop writes its own price here
  eng::Ref<eng::GameObject> itemlock;  // the overlay
  eng::Ref<eng::Label> txPrice;        // on the overlay

  void Start() override;

  // Bought: key 0, overlay hidden. Nothing locks the option again.
  void Unlockit();
};
