#pragma once
// The level and price lock of a food sold for cash, on the item button's object next to its
// ItemInfos record. It shows one badge (required level, price or owned) and writes the
// matching state into the record. Its state lives in two integer keys:
//   level key  1 = the progress level is still below levelnumber, 0 = reached (or bought)
//   price key  1 = not bought, 0 = bought
// Refreshed when it starts, by the progress bar after a level-up and by the food purchase.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

namespace eng {
class Label;
}

class StateLock : public eng::Component {
 public:
  // Scene settings; the component sets no defaults of its own.
  eng::Ref<eng::GameObject> price;  // badge shown while the item is for sale
  eng::Ref<eng::GameObject> level;  // badge shown while the progress level is too low
  eng::Ref<eng::GameObject> owned;
  bool useStoredKeys = false;  // clear: the state comes from isOwned and ispriced alone
  std::string playerpreflevelName;
  std::string playerpreflevellPrice;
  bool isOwned = false;
  bool ispriced = false;  // clear: the lock only writes its labels
  int itemPrice = 0;
  eng::Ref<eng::Label> txPrice;  // may be absent
  bool islevel = false;
  int levelnumber = 0;
  eng::Ref<eng::Label> txLevel;  // may be absent

  void Start() override;

  void UpdateLockState();
  // Marks the item bought (both keys 0, owned badge); the caller refreshes the record with
  // UpdateLockState().
  void unlockItem();

 private:
  enum class State { Owned, Locked, ForSale };
  void show(bool ownedShown, bool priceShown, bool levelShown);
  void record(State state);
};
