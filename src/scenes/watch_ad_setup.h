#pragma once
// The main menu's watch-ad locks: the shop's foods and the wardrobe's outfits unlocked by a
// video (keys "FoodAd<p>" and "Cloth<p>" by their place in their tables). A food's information
// popup offers the video; an outfit's lock overlay offers it. Each of the
// two managers has its own offer and error popup; the offer shows the food, or the tab's icon.
// Call after the shop's and the wardrobe's set-ups, with what they built.
namespace scenes {

struct ShopItems;
struct DressUpItems;

void setupWatchAdUnlocks(const ShopItems& shop, const DressUpItems& wardrobe);

}  // namespace scenes
