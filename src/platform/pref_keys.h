#pragma once
// Every preference key the game uses, spelled once. Identifiers repeat the key text, odd spellings
// included, because the stored names must never change. Keys named by scene settings are not here.
#include <string>
#include <string_view>

namespace pref_keys {

// Start-up and tutorial.
inline constexpr std::string_view firstentry = "firstentry";
inline constexpr std::string_view tutorialsetup = "tutorialsetup";
inline constexpr std::string_view tutorialsetup2 = "tutorialsetup2";
inline constexpr std::string_view tutorialsetup3 = "tutorialsetup3";
inline constexpr std::string_view Tut = "Tut";
inline constexpr std::string_view introcash = "introcash";  // 1 once the introduction gave its cash

// The order in progress, handed from scene to scene.
inline constexpr std::string_view NewOrder = "NewOrder";
inline constexpr std::string_view orderincrement = "orderincrement";
inline constexpr std::string_view gender = "gender";
inline constexpr std::string_view CurrentOrderPrice = "CurrentOrderPrice";
inline constexpr std::string_view SpiceLevel = "SpiceLevel";
inline constexpr std::string_view ChoiceList = "ChoiceList";
inline constexpr std::string_view ItemFound = "ItemFound";
inline constexpr std::string_view TotalfoodHold = "TotalfoodHold";
inline constexpr std::string_view SpieceOk = "SpieceOk";
inline constexpr std::string_view TotalCashGiven = "TotalCashGiven";
inline constexpr std::string_view Powers = "Powers";

// Cash, progress and reviews.
inline constexpr std::string_view TotalCash = "TotalCash";
inline constexpr std::string_view ProgressBar = "ProgressBar";
inline constexpr std::string_view ProgreesLevel = "ProgreesLevel";
inline constexpr std::string_view AllowProgressBar = "AllowProgressBar";
inline constexpr std::string_view TotalOders = "TotalOders";
inline constexpr std::string_view listofreview = "listofreview";

// Unlocks, dress-up and the selection screen.
inline constexpr std::string_view foodlist = "foodlist";
inline constexpr std::string_view males = "males";
inline constexpr std::string_view circle = "circle";
inline constexpr std::string_view chnumber = "chnumber";
inline constexpr std::string_view locknumber = "locknumber";

// Daily reward.
inline constexpr std::string_view Days = "Days";
inline constexpr std::string_view Firsttime = "Firsttime";
inline constexpr std::string_view RewardGiven = "RewardGiven";
inline constexpr std::string_view Inprogress = "Inprogress";
inline constexpr std::string_view starttime = "starttime";
inline constexpr std::string_view endtime = "endtime";

// Settings and advertising.
inline constexpr std::string_view SoundVoul = "SoundVoul";
inline constexpr std::string_view MusicVoul = "MusicVoul";
inline constexpr std::string_view VibratVoul = "VibratVoul";
inline constexpr std::string_view VoiceVoul = "VoiceVoul";  // "off" silences the voice that reads the lines
inline constexpr std::string_view RemoveADs = "RemoveADs";
inline constexpr std::string_view Consent = "Consent";

// Numbered keys: the number in plain decimal, as the game has always written it.
inline std::string numbered(std::string_view prefix, int number, std::string_view suffix = {}) {
  return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

inline std::string foodintro(int food) { return numbered("foodintro", food); }
inline std::string clothsintro(int clothes) { return numbered("Clothsintro", clothes); }
inline std::string item(int slot) { return numbered("Item", slot); }  // 1 dress, 2 hair, 3 hat, 4 table
inline std::string mFlag(int n) { return numbered("m", n); }  // "m1".."m4"
inline std::string dayUnlock(int day) { return numbered("Day", day, "_unlock"); }
inline std::string dayCollected(int day) { return numbered("Day", day, "_collected"); }
inline std::string candidateName(int candidate) { return numbered("CandiacateName", candidate); }

// Lock keys built from a scene's `SelectionSeceneName` setting: followed by the item's position
// (watch-ad lists, from 0) or number (the selection screen, from 1), which also uses the "cr" form.
inline std::string itemLock(std::string_view sceneName, int index) { return numbered(sceneName, index); }
inline std::string itemCrLock(std::string_view sceneName, int number) {
  return numbered(std::string(sceneName) + "cr", number);
}

}  // namespace pref_keys
