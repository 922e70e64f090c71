/*
 * Copies the active flag of the lock overlay into the owned mark and the item record, at start and
 * again when the locker has changed the overlays.
 */
#include "daily/daily_reward_base.h"

#include "engine/log.h"
#include "unlocks/item_infos.h"

void DailyRewardBase::Start() { UpdateDailyRewardState(); }

void DailyRewardBase::UpdateDailyRewardState() {
  auto* overlay = isLock.get();
  // A missing overlay counts as unlocked, so the item becomes owned.
  const bool locked = overlay && overlay->activeSelf();
  if (auto* owned = isOwned.get()) owned->SetActive(!locked);
  auto* record = gameObject().GetComponent<ItemInfos>();
  if (!record) {
    eng::log::error("daily locks: item \"" + gameObject().name + "\" has no item record");
    return;
  }
  record->isOwned = !locked;
  record->isLock = locked;
  record->isBuy = false;
  record->isWatchad = false;
}
