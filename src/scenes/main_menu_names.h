#pragma once
// The names in "2_Main Menu" that more than one feature, the scripts, the tests and the
// autoplay player find objects by.
namespace scenes::main_menu_names {

inline constexpr const char* kOpenSetting = "Open_Setting";
inline constexpr const char* kOpenShop = "Open_ShopPopup";
inline constexpr const char* kCloseShop = "Close_Shop";
inline constexpr const char* kOpenReviews = "Open_CustmerReviePopup";
inline constexpr const char* kOpenCalendar = "open";
inline constexpr const char* kOpenOrder = "Open_Oder";
inline constexpr const char* kSwitchScene = "SwitchScene";
// The gathering shelf's buttons are "GenerateFood1" (food 0) to "GenerateFood12", the tray's
// spots "Spot0" to "Spot10"; pieces in flight are drawn on "FlyingFood".
inline constexpr const char* kShelfButton = "GenerateFood";
inline constexpr const char* kFirstShelfButton = "GenerateFood1";
inline constexpr const char* kTraySpot = "Spot";
inline constexpr const char* kFirstTraySpot = "Spot0";
inline constexpr const char* kFlyingFood = "FlyingFood";

}  // namespace scenes::main_menu_names
