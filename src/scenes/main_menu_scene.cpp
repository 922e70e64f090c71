#include "scenes/daily_setup.h"
#include "scenes/day_locks_setup.h"
#include "scenes/dress_up_setup.h"
#include "scenes/gathering_setup.h"
#include "scenes/main_menu_setup.h"
#include "scenes/offer_setup.h"
#include "scenes/order_setup.h"
#include "scenes/progress_setup.h"
#include "scenes/reviews_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_setup.h"
#include "scenes/tutorial_setup.h"
#include "scenes/ui_controller_setup.h"
#include "scenes/unlocks_setup.h"
#include "scenes/watch_ad_setup.h"
#include "ui/ui_controller.h"
#include "unlocks/dress_up_manager.h"

namespace scenes {

void buildMainMenuScene() {
  addSceneServices();
  addAnalyticsEvents();
  makeMainCamera();
  makeBackground("bg_mainmenu");

  // The keeper stands behind the counter (its top edge is at y -2.2); the customer waits in
  // front of it on the sidewalk. Exactly one of the two customer looks is shown.
  const Keeper keeper = makeKeeper({-1.7f, 0.3f}, 5.0f, order::kUnderPieces);
  auto& male = makeCustomer("male", "customer_boy", "Face", {1.4f, -4.7f}, 6.2f, order::kOverPieces);
  auto& female = makeCustomer("female", "customer_girl", "Face", {1.4f, -4.7f}, 6.2f, order::kOverPieces);
  female.SetActive(false);

  // Order matters: the controller's bars and popups first, the features that fill them next,
  // the tutorial's hands last, on the controls those made.
  auto& canvas = makeCanvas();
  const MainMenuControls menu = setupMainMenuController(canvas);
  const OrderControls order = setupOrder(menu.order.panel, menu.requirement.panel, male, female);
  setupVipOffer(order.manager);
  const GatheringControls gathering = setupGathering(menu.ingredients);
  setupUnlocks(menu.itemUnlock.panel);
  setupReviews(menu.reviews.panel, menu.reviewsButton);
  const ProgressParts progress = setupProgress(canvas, &menu.itemUnlock.root);
  menu.controller.ProgressBar_Ui = eng::Ref<eng::PopupAnimator>(&progress.bar);
  // The watch-ad and day-gated locks hang on the shop's and the wardrobe's items.
  const ShopItems shop = setupShop(canvas, menu.shop.panel, menu.itemInfo.panel, progress.manager);
  const DressUpItems wardrobe = setupDressUp(canvas, menu.dressUp.panel, keeper);
  // The wardrobe always opens on its first tab.
  menu.controller.DressShown = [manager = eng::Ref<DressUpManager>(&wardrobe.manager)] {
    if (auto* live = manager.get()) live->OpenTab(1);
  };
  setupDayLocks(shop, wardrobe);
  setupWatchAdUnlocks(shop, wardrobe);
  setupDailyReward(menu);
  setupMainMenu(canvas, menu.menuBar);
  setupTutorial({.openShop = menu.shopButton.gameObject(),
                 .affordableFood = shop.grid[kFirstPurchase].object,
                 .buy = shop.btnBuy,
                 .confirmBuy = shop.buyConfirm,
                 .closeShop = menu.shop.close->gameObject(),
                 .openOrder = menu.orderButton.gameObject(),
                 .acceptOrder = order.switchScene.gameObject(),
                 .firstShelfButton = gathering.shelf.front()->gameObject(),
                 .firstTraySpot = *gathering.spots.front(),
                 .affordableFoodNumber = kFirstPurchase});
}

}  // namespace scenes
