#pragma once
// The names in "2_Main Menu" that more than one feature, the scripts, the tests and the
// autoplay player find objects by.
namespace scenes::main_menu_names {

inline constexpr const char* kOpenSetting = "Open_Setting";
inline constexpr const char* kOpenShop = "Open_ShopPopup";
inline constexpr const char* kCloseShop = "Close_Shop";
inline constexpr const char* kOpenReviews = "Open_CustmerReviePopup";
inline constexpr const char* kOpenCalendar = "open";
// The calendar: its popup, close button and the glow on its button; the day cards are "Day1"
// to "Day10", each with the looks "InActive", "Active" (claimable) and "Collected".
inline constexpr const char* kCalendarPopup = "popup";
inline constexpr const char* kCloseCalendar = "close";
inline constexpr const char* kCalendarGlow = "Effect_btn";
inline constexpr const char* kDayCard = "Day";
inline constexpr const char* kClaimableLook = "Active";
inline constexpr const char* kOpenOrder = "Open_Oder";
inline constexpr const char* kSwitchScene = "SwitchScene";
// The gathering shelf's buttons are "GenerateFood1" (food 0) to "GenerateFood12", the tray's
// spots "Spot0" to "Spot10"; pieces in flight are drawn on "FlyingFood".
inline constexpr const char* kShelfButton = "GenerateFood";
inline constexpr const char* kTraySpot = "Spot";
inline constexpr const char* kFlyingFood = "FlyingFood";

// The food shop: the grid's cards "ShopItem0" (food 0) to "ShopItem11", the shelf's
// "ShelfItem0" to "ShelfItem11"; the information popup's four action buttons; the buy popup's
// confirm and cancel buttons (the wardrobe's buy popup uses the same two names).
inline constexpr const char* kShopGridItem = "ShopItem";
inline constexpr const char* kShopShelfItem = "ShelfItem";
inline constexpr const char* kBtnBuy = "btnBuy";
inline constexpr const char* kBtnWatchAd = "btnWatchAd";
inline constexpr const char* kBtnLock = "btnLock";
inline constexpr const char* kBtnOwn = "btnOwn";
inline constexpr const char* kBuyConfirm = "BuyBtn";
inline constexpr const char* kBuyCancel = "CloseBuyPopup";
// A food locked behind an ad carries this badge on both its cards.
inline constexpr const char* kWatchAdBadge = "WatchadState";
// The wardrobe: tabs "OpenTab1" (dress) to "OpenTab4" (table); options "ChoicDress1" ...
// "ChoicTable4"; option 3 of each tab lies under its watch-ad lock until an ad is watched.
inline constexpr const char* kOpenDressUp = "Open_DressPopup";
inline constexpr const char* kCloseDressUp = "Close_Dress";
inline constexpr const char* kOpenTab = "OpenTab";
inline constexpr const char* kChoice[] = {"ChoicDress", "ChoicHair", "ChoicHats", "ChoicTable"};
inline constexpr const char* kWatchAdLock = "WatchAdLock";

}  // namespace scenes::main_menu_names
