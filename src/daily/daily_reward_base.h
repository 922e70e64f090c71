#pragma once
// A day-gated shop item: turns the state of its lock overlay into the ownership flags of the
// item's record (ItemInfos on the same object), which the item information popup reads.
#include "engine/object.h"
#include "engine/ref.h"

class DailyRewardBase : public eng::Component {
 public:
  eng::Ref<eng::GameObject> isLock;   // the item's lock overlay (its DailyLock's Lock)
  eng::Ref<eng::GameObject> isOwned;  // the item's owned mark

  void Start() override;

  // Locked while the overlay is shown: then not owned; else owned. Never buyable or ad-unlockable.
  void UpdateDailyRewardState();
};
