#pragma once
// The names in "3_Wash Scene" that scripts, tests and the autoplay player find objects by.
namespace scenes::wash_names {

inline constexpr const char* kTap = "Tap";
inline constexpr const char* kTapHint = "TapObjcet";
inline constexpr const char* kWater = "WaterLayer";
inline constexpr const char* kScrubber = "RotatorObject";
inline constexpr const char* kScrubberHint = "Roatator";
inline constexpr const char* kBar = "Bar";

}  // namespace scenes::wash_names
