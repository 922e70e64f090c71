#pragma once
// The main menu's day-gated locks: the calendar's outfits (in the wardrobe) and its foods (in
// both of the shop's item lists) stay behind their lock overlays until the day that brings them
// is claimed. Each claim re-checks them, so the shop
// and the wardrobe change at once. Call after the shop's and the wardrobe's set-ups.
namespace scenes {

struct DressUpItems;
struct ShopItems;

void setupDayLocks(const ShopItems& shop, const DressUpItems& wardrobe);

}  // namespace scenes
