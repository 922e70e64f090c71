#pragma once
// The sound list every scene plays from: sound number i is the clip "sound_<ii>_<what>",
// the name of its file without ".wav". The backend registers the clips as it loads them.
#include <array>
#include <memory>
#include <string_view>

#include "toolkit/sound_container.h"

namespace scenes {

inline constexpr std::array<std::string_view, 37> kSoundClipNames = {
    "sound_00_click",         "sound_01_select",           "sound_02_reward",
    "sound_03_cash_burst",    "sound_04_coin",             "sound_05_unlock_fanfare",
    "sound_06_water_loop",    "sound_07_spare_pop",        "sound_08_spare_chime",
    "sound_09_food_pick",     "sound_10_oil_pour_loop",    "sound_11_refused_tap",
    "sound_12_order_go",      "sound_13_popup_open",       "sound_14_spice_shake",
    "sound_15_tap_water_fill", "sound_16_dress_sparkle",   "sound_17_wardrobe_open",
    "sound_18_confirm",       "sound_19_spare_chime_low",  "sound_20_timer_tick_loop",
    "sound_21_gulp_whoosh",   "sound_22_munch",            "sound_23_yum_girl",
    "sound_24_nom",           "sound_25_yum_boy",          "sound_26_bite_girl",
    "sound_27_bite_boy",      "sound_28_sizzle",           "sound_29_frying_loop",
    "sound_30_ingredient_remove", "sound_31_ingredient_add", "sound_32_review_cheer",
    "sound_33_star",          "sound_34_stove_flame_loop", "sound_35_stove_ignite",
    "sound_36_scrub_loop",
};
inline constexpr std::string_view kMusicClipName = "music_loop";

// The clips of kSoundClipNames in number order (a clip the run does not know stays empty in
// its place, with an error line, so the numbers after it still match).
std::shared_ptr<const Larkspur::SoundContainer> sceneSoundList();

}  // namespace scenes
