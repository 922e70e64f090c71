#pragma once
// The main menu's watch-ad locks: foods 5, 9 and 11 of the shop (positions 0, 1, 2, keys
// "FoodAd0" ... "FoodAd2"), whose information popup offers the video, and option 3 of each
// wardrobe tab (keys "Cloth0" ... "Cloth3" by tab), whose lock overlay offers it. Each of the
// two managers has its own offer and error popup; the offer shows the food, or the tab's icon.
// Call after the shop's and the wardrobe's set-ups, with what they built.
namespace scenes {

struct ShopItems;
struct DressUpItems;

void setupWatchAdUnlocks(const ShopItems& shop, const DressUpItems& wardrobe);

}  // namespace scenes
