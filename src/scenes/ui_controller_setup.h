#pragma once
// The screen controller of a scene and the interface it drives: popups with their panels,
// titles, close buttons and animations, the settings panel, the exit, rate-us and privacy
// buttons, the cash counter and the touch blocker. Each set-up is called by its scene's
// builder on the scene's canvas and hands back what the scene's features fill and wire.
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"

class UIController;

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace scenes {

// "3_Wash Scene" and "4_Cook": home and settings buttons, the exit popup.
UIController& setupKitchenController(eng::GameObject& canvas);

// "6_Eating Scene": the cash counter, the review popup (no close button: claiming the payment
// ends it), settings and the exit popup.
struct EatingControls {
  UIController& controller;
  CashCounter cash;
  Popup review;
};
EatingControls setupEatingController(eng::GameObject& canvas);

// "7_Starting Tutorial": only the cash counter.
CashCounter setupStartingTutorialController(eng::GameObject& canvas);

// "2_Main Menu": the four bars and their buttons, all the popups, and the settings as on/off
// toggles. The content popups come empty; their features fill them.
struct MainMenuControls {
  UIController& controller;
  CashCounter cash;
  eng::Button& shopButton;      // "Open_ShopPopup"
  eng::Button& orderButton;     // "Open_Oder"
  eng::Button& reviewsButton;   // "Open_CustmerReviePopup"
  eng::Button& calendarButton;  // "open"
  eng::GameObject& daily;       // "Daily_PopUp", where the calendar goes
  eng::GameObject& menuBar;     // "MainMenuBar", the buttons that every popup covers
  Popup order, requirement, ingredients, itemUnlock, reviews, shop, itemInfo, dressUp;
};
MainMenuControls setupMainMenuController(eng::GameObject& canvas);

}  // namespace scenes
