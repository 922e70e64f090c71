#pragma once
// The game's single door to the preference store. The app installs the device store at start-up
// with Use(); the facade does not own it. Until a store is installed (or after Use(nullptr)) the
// calls go to a built-in in-memory store, so nothing crashes, and the first such call logs one
// error line because those values are lost when the game quits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/list_record.h"
#include "platform/preference_store.h"

class PlayerPrefs {
 public:
  static void Use(PreferenceStore* store);
  // The store the calls go to: the installed one, else the built-in one.
  static PreferenceStore& Installed();

  static std::int32_t GetInt(std::string_view key);
  static void SetInt(std::string_view key, std::int32_t value);
  static float GetFloat(std::string_view key);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  // False while the device refuses to save: the game plays on from memory (see the store).
  static bool SavesProgress();

  // An absent key reads as an empty list; a stored text that is not a list record reads as an
  // empty list with one error line and stays as it is.
  static std::vector<int> GetIntList(std::string_view key);
  static void SetIntList(std::string_view key, const std::vector<int>& list);
  // "listofreview" itself is best read through ReviewList, which keeps it in memory.
  static std::vector<RewvieDetail> GetReviewList(std::string_view key);
  static void SetReviewList(std::string_view key, const std::vector<RewvieDetail>& list);
};
