#pragma once
// The names in "4_Cook" that the cooking controller, scripts, tests and the autoplay player
// find objects by.

namespace scenes::cook_names {

inline constexpr const char* kKnob = "Btn";
inline constexpr const char* kOilBottle = "Glass Bottle Oil";
inline constexpr const char* kSpiceBottle = "Spiece Bottle";
inline constexpr const char* kPanOil = "OilLayerInPan";
inline constexpr const char* kTray = "Tray";
inline constexpr const char* kTimerPanel = "TimerPanel";
inline constexpr const char* kTimeBar = "TimeBar";
inline constexpr const char* kTickBtn = "TickBtn";
inline constexpr const char* kReplay = "Btn_Replay";
inline constexpr const char* kDeliver = "Btn_Delever";

}  // namespace scenes::cook_names
