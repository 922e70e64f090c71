#pragma once
// The state of one shop item (a food or a dress-up option), on the item button's object next
// to its lock component. The lock components write the four state flags; the item
// information popup and the purchase only read them. No behaviour of its own.
//
// Writers: the level/price lock sets all four flags together (exactly one set); the day lock
// does the same; the watch-ad unlock sets only isWatchad and isOwned. All four clear is
// possible (no lock component did anything): the popup then leaves its buttons as they were.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

class ItemInfos : public eng::Component {
 public:
  std::string foodstring;  // the item's name for the scene's author; nothing reads it
  bool isOwned = false;
  bool isLock = false;     // waits for a progress level or a calendar day
  bool isBuy = false;      // can be bought with cash now
  bool isWatchad = false;  // can be unlocked by a rewarded ad
  int Prices = 0;          // cash price shown by the popup and taken by the purchase
  int Level = 0;           // the level the popup's unlock text names
  int Days = 0;            // the calendar day the popup's unlock text names; 0 = not day-gated
  int index = 0;           // nothing reads it
  eng::Ref<eng::GameObject> WatchadState;  // the watch-ad badge on the item button
  eng::Ref<eng::GameObject> OwnedState;    // the owned badge on the item button
};
