/*
 * Passes preference calls to the installed store, or to one in memory while none is installed.
 * Setters send their key through a check that drops the cached review list when its record is
 * about to change. List getters share one reader that turns a missing or unreadable record into an
 * empty list.
 */
#include "platform/player_prefs.h"

#include "engine/log.h"
#include "platform/memory_preference_store.h"
#include "platform/pref_keys.h"
#include "platform/review_list.h"

namespace {

// Not owned: the store must outlive its use here, or be taken out with Use(nullptr).
PreferenceStore* installed = nullptr;
bool warnedAboutFallback = false;

PreferenceStore& store() {
  if (installed != nullptr) return *installed;
  if (!warnedAboutFallback) {
    warnedAboutFallback = true;
    eng::log::error("prefs: no preference store installed; values are kept only until the game quits");
  }
  // Built on first need and kept until the program ends. Its values are not copied into a store
  // installed later.
  static MemoryPreferenceStore fallback;
  return fallback;
}

// The review list kept in memory is read again once its key is written another way.
std::string_view written(std::string_view key) {
  // Runs while the setter's arguments are evaluated, so the cached list is dropped before the
  // store takes the new value.
  if (key == pref_keys::listofreview) ReviewList::Forget();
  return key;
}

template <typename Element, typename Decoder>
std::vector<Element> readList(std::string_view key, Decoder decode) {
  // The decoder returns an empty optional for text it cannot read; a valid list without elements
  // is returned with no error logged.
  PreferenceStore& prefs = store();
  if (!prefs.hasKey(key)) return {};
  if (std::optional<std::vector<Element>> list = decode(prefs.getString(key))) return std::move(*list);
  eng::log::error("prefs: " + eng::log::quoted(key) + " does not hold a list record (" +
                  eng::log::quoted(prefs.getString(key)) + "); reading it as an empty list");
  return {};
}

}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
  installed = store;
  // Lets the warning be logged again if the store is later removed.
  warnedAboutFallback = false;
  // The cached reviews came from the previous store and may not match the new one.
  ReviewList::Forget();
}

PreferenceStore& PlayerPrefs::Installed() { return store(); }

std::int32_t PlayerPrefs::GetInt(std::string_view key) { return store().getInt(key); }
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { store().setInt(written(key), value); }
float PlayerPrefs::GetFloat(std::string_view key) { return store().getFloat(key); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().setFloat(written(key), value); }
std::string PlayerPrefs::GetString(std::string_view key) { return store().getString(key); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().setString(written(key), value); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().hasKey(key); }
bool PlayerPrefs::SavesProgress() { return store().savesToDevice(); }

std::vector<int> PlayerPrefs::GetIntList(std::string_view key) {
  return readList<int>(key, list_record::decodeIntList);
}

void PlayerPrefs::SetIntList(std::string_view key, const std::vector<int>& list) {
  store().setString(written(key), list_record::encode(list));
}

std::vector<RewvieDetail> PlayerPrefs::GetReviewList(std::string_view key) {
  return readList<RewvieDetail>(key, list_record::decodeReviewList);
}

void PlayerPrefs::SetReviewList(std::string_view key, const std::vector<RewvieDetail>& list) {
  // Writing through written() matters here as well: with the listofreview key, the copy held by
  // ReviewList would otherwise stay out of date.
  store().setString(written(key), list_record::encode(list));
}
