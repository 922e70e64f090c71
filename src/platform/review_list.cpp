#include "platform/review_list.h"

#include <optional>
#include <string>

#include "engine/log.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

namespace {

constexpr std::string_view kPrefix = "{\"list\":[";
constexpr std::string_view kSuffix = "]}";

struct Cache {
  bool loaded = false;
  bool damaged = false;  // the stored value is not a list of reviews
  std::shared_ptr<std::vector<RewvieDetail>> entries = std::make_shared<std::vector<RewvieDetail>>();
  // The stored text when it is exactly what encoding `entries` gives, so an entry can be added
  // to it without encoding the whole list again.
  std::optional<std::string> text;
};

Cache& cache() {
  static Cache instance;
  return instance;
}

Cache& loaded() {
  Cache& c = cache();
  if (c.loaded) return c;
  c = Cache{};
  c.loaded = true;
  PreferenceStore& store = PlayerPrefs::Installed();
  if (!store.hasKey(pref_keys::listofreview)) return c;
  const std::string stored = store.getString(pref_keys::listofreview);
  if (auto list = list_record::decodeReviewList(stored)) {
    *c.entries = std::move(*list);
    return c;
  }
  c.damaged = true;
  eng::log::error("prefs: \"listofreview\" does not hold a list of reviews (" + eng::log::quoted(stored) +
                  "); it reads as an empty list");
  return c;
}

// Copies the damaged value, of whatever kind, to the first free key beside it.
void keepDamagedAside(PreferenceStore& store) {
  std::string aside = std::string(pref_keys::listofreview) + ".damaged";
  for (int n = 2; store.hasKey(aside); ++n) aside = std::string(pref_keys::listofreview) + ".damaged" + std::to_string(n);
  store.copy(pref_keys::listofreview, aside);
  eng::log::error("prefs: kept the damaged \"listofreview\" as " + eng::log::quoted(aside) +
                  " and started a new list of reviews");
}

}  // namespace

ReviewList::Entries ReviewList::All() { return loaded().entries; }

void ReviewList::Append(RewvieDetail entry) {
  Cache& c = loaded();
  PreferenceStore& store = PlayerPrefs::Installed();
  if (c.damaged) {
    keepDamagedAside(store);
    c.damaged = false;
  }
  // Whoever still holds the list as it was keeps it so.
  if (c.entries.use_count() > 1) c.entries = std::make_shared<std::vector<RewvieDetail>>(*c.entries);
  const std::string added = list_record::encode(std::vector<RewvieDetail>{entry});
  c.entries->push_back(std::move(entry));
  if (c.text && c.text->size() >= kPrefix.size() + kSuffix.size()) {
    const std::string_view element = std::string_view(added).substr(kPrefix.size(), added.size() - kPrefix.size() - kSuffix.size());
    c.text->insert(c.text->size() - kSuffix.size(), (c.entries->size() > 1 ? "," : "") + std::string(element));
  } else {
    c.text = list_record::encode(*c.entries);
  }
  store.setString(pref_keys::listofreview, *c.text);
}

void ReviewList::Forget() { cache().loaded = false; }
