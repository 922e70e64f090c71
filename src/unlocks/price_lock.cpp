/*
 * Restores the overlay from the stored key at start and clears both on purchase.
 */
#include "unlocks/price_lock.h"

#include "engine/ui.h"
#include "platform/player_prefs.h"

void PriceLock::Start() {
  if (!isItemLockByPrice) return;
  // Written once, so the price must be set before Start runs; a later change would not show.
  if (auto* label = txPrice.get()) label->text = std::to_string(price);
  if (!PlayerPrefs::HasKey(playerPrefName)) PlayerPrefs::SetInt(playerPrefName, 1);
  if (auto* overlay = itemlock.get()) overlay->SetActive(PlayerPrefs::GetInt(playerPrefName) == 1);
}

void PriceLock::Unlockit() {
  PlayerPrefs::SetInt(playerPrefName, 0);
  if (auto* overlay = itemlock.get()) overlay->SetActive(false);
}
