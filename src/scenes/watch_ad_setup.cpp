#include "scenes/watch_ad_setup.h"

#include "engine/check.h"
#include "engine/ui.h"
#include "scenes/bind_click.h"
#include "scenes/dress_up_setup.h"
#include "scenes/offer_setup.h"
#include "scenes/shop_setup.h"
#include "unlocks/food_table.h"
#include "unlocks/outfit_table.h"
#include "unlocks/watch_ad_managers.h"

namespace scenes {

namespace {


// A tap on `button` puts `art` in the offer's picture, so the offer shows what it is for.
void showsOnOffer(eng::Button& button, eng::Image& picture, const char* art) {
  button.onClick.AddListener([picture = eng::Ref<eng::Image>(&picture), art] {
    if (auto* live = picture.get()) live->sprite = art;
  });
}

void setupFoods(const ShopItems& shop) {
  auto& foods = eng::GameObject::Create("WatchAdManager_Items")->AddComponent<WatchAdManager_Items>();
  foods.SelectionSeceneName = content::kVideoFoodKeys;
  eng::Image& picture = setupFoodOffer(foods);
  for (int position = 0; const auto food = WatchAdManager_Items::FoodOf(position); ++position) {
    foods.LockItems.emplace_back(&shop.grid[*food].record);
    foods.LockItems2.emplace_back(&shop.shelf[*food].record);
    // Opening a food's information also tells the manager and the offer which food the watch
    // button is for.
    for (const auto* list : {&shop.grid, &shop.shelf}) {
      bindClick((*list)[*food].button, foods, &WatchAdManager_Items::SetClickIndex, position + 1);
      showsOnOffer((*list)[*food].button, picture, content::food(*food).art);
    }
  }
  auto* watch = shop.btnWatchAd.GetComponent<eng::Button>();
  ENG_CHECK(watch, "the information popup's watch-ad button is no button");
  if (watch) bindClick(*watch, foods, &WatchAdManager_Items::OpenWatchPopup);
}

void setupClothes(const DressUpItems& wardrobe) {
  auto& clothes = eng::GameObject::Create("WatchAdManager_Cloth")->AddComponent<WatchAdManager_Cloth>();
  clothes.SelectionSeceneName = content::kVideoOutfitKeys;
  eng::Image& picture = setupClothOffer(clothes);
  // The outfits unlocked by a video, in table order: item i + 1 of the manager is LockItems[i].
  for (int tab = 0; tab < kDressUpTabs; ++tab)
    for (int number = 1; number <= kDressUpOptions; ++number) {
      if (content::outfit(tab, number).unlock != content::OutfitUnlock::Video) continue;
      const DressUpOption& option = wardrobe.options[tab][number - 1];
      ENG_CHECK(option.lockOverlay && option.lockButton, "a wardrobe option for a video has no watch-ad lock");
      if (!option.lockOverlay || !option.lockButton) continue;
      clothes.LockItems.emplace_back(option.lockOverlay);
      showsOnOffer(*option.lockButton, picture, content::kOutfitTabs[tab].icon);
      bindClick(*option.lockButton, clothes, &WatchAdManager_Cloth::OpenWatchPopup, static_cast<int>(clothes.LockItems.size()));
    }
}

}  // namespace

void setupWatchAdUnlocks(const ShopItems& shop, const DressUpItems& wardrobe) {
  setupFoods(shop);
  setupClothes(wardrobe);
}

}  // namespace scenes
