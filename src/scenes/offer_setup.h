#pragma once
// The offer popup ("watchgpopup": watch a video for a reward, with the "WatchAd" and
// "CloseWatchPopup" buttons) and the error popup ("errorpopup": no video right now) of the two
// rewards for an ad: starting a VIP order in the main menu and doubling the payment in the
// eating scene. They sit on their own canvas above the scene's popups. Each function is called
// after its scene's owner component exists, fills the owner's two popup fields and binds the
// buttons to the owner's operations.
namespace scenes {

// Main menu, after the OrderManager is made.
void setupVipOffer();
// Eating scene, after the EatingController is made.
void setupDoubleOffer();

}  // namespace scenes
