#pragma once
// The offer popup ("watchgpopup": watch a video for a reward, with the "WatchAd" and
// "CloseWatchPopup" buttons) and the error popup ("errorpopup": no video right now) of each
// reward for an ad: starting a VIP order and unlocking a food or a wardrobe option in the main
// menu, doubling the payment in the eating scene. Each owner's pair sits on its own canvas above
// the scene's popups. Each function fills its owner's two popup fields and binds the buttons
// to the owner's operations.
namespace eng {
class Image;
}
class EatingController;
class OrderManager;
class WatchAdManager_Cloth;
class WatchAdManager_Items;

namespace scenes {

// Main menu, for the order's VIP customer.
void setupVipOffer(OrderManager& owner);
// Eating scene, for doubling the payment.
void setupDoubleOffer(EatingController& owner);
// Main menu, for the watch-ad locks of the shop's foods and of the wardrobe. Each returns the
// offer's picture, for the caller to show the item on offer.
eng::Image& setupFoodOffer(WatchAdManager_Items& owner);
eng::Image& setupClothOffer(WatchAdManager_Cloth& owner);

}  // namespace scenes
