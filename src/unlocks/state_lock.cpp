/*
 * Works out whether a food is owned, locked by level or for sale, either from the scene settings
 * or from two stored integer keys, then shows the matching badge and writes the same state into
 * the item record. UpdateLockState reads its inputs anew at each call, so it can run again after a
 * level-up or a purchase. unlockItem touches just the keys and the badges.
 */
#include "unlocks/state_lock.h"

#include "engine/log.h"
#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "unlocks/item_infos.h"

namespace {

void setShown(const eng::Ref<eng::GameObject>& badge, bool shown) {
  if (auto* object = badge.get()) object->SetActive(shown);
}

void createLocked(const std::string& key) {
  // A value already stored is kept, so a bought item (price key 0) does not turn locked again at
  // the next start.
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
}

}  // namespace

void StateLock::Start() { UpdateLockState(); }

void StateLock::show(bool ownedShown, bool priceShown, bool levelShown) {
  setShown(owned, ownedShown);
  setShown(price, priceShown);
  setShown(level, levelShown);
}

void StateLock::record(State state) {
  auto* infos = gameObject().GetComponent<ItemInfos>();
  if (!infos) {
    eng::log::error("state lock on \"" + gameObject().name + "\" has no item record beside it");
    return;
  }
  infos->isOwned = state == State::Owned;
  infos->isLock = state == State::Locked;
  infos->isBuy = state == State::ForSale;
  infos->isWatchad = false;
}

void StateLock::UpdateLockState() {
  if (auto* label = txPrice.get()) label->text = std::to_string(itemPrice);
  if (auto* label = txLevel.get()) label->text = "Unlock At lv " + std::to_string(levelnumber);

  if (!useStoredKeys) {
    if (isOwned) {
      show(true, false, false);
      record(State::Owned);
    }
    // A priced item is for sale, whatever isOwned said.
    if (ispriced) {
      show(false, true, false);
      record(State::ForSale);
    }
    return;
  }

  createLocked(playerpreflevelName);
  createLocked(playerpreflevellPrice);
  if (!ispriced) return;

  if (islevel) {
    // With levelnumber 5, progress 4 stores 1 and ends as locked without looking at the price key;
    // progress 5 stores 0 and goes on to it.
    const bool below = PlayerPrefs::GetInt(pref_keys::ProgreesLevel) < levelnumber;
    PlayerPrefs::SetInt(playerpreflevelName, below ? 1 : 0);
    setShown(owned, false);
    if (below) {
      show(false, false, true);
      record(State::Locked);
      return;
    }
    show(false, true, false);
    record(State::ForSale);
  }

  // Has the last word over the for-sale state set just above: price key 0 turns it into owned.
  if (PlayerPrefs::GetInt(playerpreflevellPrice) == 1) {
    show(false, true, false);
    record(State::ForSale);
  } else {
    show(true, false, false);
    record(State::Owned);
  }
}

void StateLock::unlockItem() {
  PlayerPrefs::SetInt(playerpreflevellPrice, 0);
  PlayerPrefs::SetInt(playerpreflevelName, 0);
  show(true, false, false);
}
