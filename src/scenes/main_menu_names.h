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
inline constexpr const char* kClaimButton = "ClaimBtn";  // holds the "Claim" label
inline constexpr const char* kOpenOrder = "Open_Oder";
inline constexpr const char* kSwitchScene = "SwitchScene";
// The gathering shelf's buttons are "GenerateFood1" (food 0) to "GenerateFood12", the tray's
// spots "Spot0" to "Spot10"; pieces in flight are drawn on "FlyingFood".
inline constexpr const char* kShelfButton = "GenerateFood";
inline constexpr const char* kTraySpot = "Spot";
inline constexpr const char* kFlyingFood = "FlyingFood";
// The pointer tutorial's hands, "TutorialPointer0" (step 0) to "TutorialPointer8"; each hand's
// pivot is its fingertip, on the control its step waits for.
inline constexpr const char* kTutorialPointer = "TutorialPointer";

// The food shop: its popup; the grid's cards "ShopItem0" (food 0) to "ShopItem11", the shelf's
// "ShelfItem0" to "ShelfItem11", each with its badges (the price on "Price", its number on
// "Price/Text"); the information popup and its four action buttons; the buy popup with its
// confirm and cancel buttons (the wardrobe's buy popup uses the same two names); the error popup
// when the cash is short.
inline constexpr const char* kShopPopup = "Shop_PopUp";
inline constexpr const char* kShopGridItem = "ShopItem";
inline constexpr const char* kShopShelfItem = "ShelfItem";
inline constexpr const char* kPriceBadge = "Price";
inline constexpr const char* kItemInfoPopup = "ItemInfo_PopUp";
inline constexpr const char* kCloseItemInfo = "Close_ItemInfo";
inline constexpr const char* kBtnBuy = "btnBuy";
inline constexpr const char* kBtnWatchAd = "btnWatchAd";
inline constexpr const char* kBtnLock = "btnLock";
inline constexpr const char* kBtnOwn = "btnOwn";
inline constexpr const char* kBuyConfirm = "BuyBtn";
inline constexpr const char* kBuyCancel = "CloseBuyPopup";
// A food locked behind an ad carries this badge on both its cards.
inline constexpr const char* kWatchAdBadge = "WatchadState";
// The shops' buy and error popups, as addBuyPopups names them with the prefixes "Food" and "Dress".
inline constexpr const char* kFoodBuyPopup = "FoodBuyPopup";
inline constexpr const char* kFoodErrorPopup = "FoodErrorPopup";
// The wardrobe: its popup; tabs "OpenTab1" (dress) to "OpenTab4" (table); options "ChoicDress1"
// ... "ChoicTable4", each locked option under its lock: the price lock on option 2 (its price on
// "Text"), the watch-ad lock on option 3 until an ad is watched, the day lock on option 4; its
// buy and error popups.
inline constexpr const char* kDressUpPopup = "Dressup_PopUp";
inline constexpr const char* kOpenDressUp = "Open_DressPopup";
inline constexpr const char* kCloseDressUp = "Close_Dress";
inline constexpr const char* kOpenTab = "OpenTab";
inline constexpr const char* kChoice[] = {"ChoicDress", "ChoicHair", "ChoicHats", "ChoicTable"};
inline constexpr const char* kPriceLock = "PriceLock";
inline constexpr const char* kWatchAdLock = "WatchAdLock";
inline constexpr const char* kDayLock = "DayLock";
inline constexpr const char* kDressBuyPopup = "DressBuyPopup";
inline constexpr const char* kDressErrorPopup = "DressErrorPopup";

}  // namespace scenes::main_menu_names
