#include "platform/preference_store.h"

namespace {

template <typename T>
T readAs(const PrefValue* stored) {
  if (stored == nullptr) return T{};
  const T* value = std::get_if<T>(stored);
  return value != nullptr ? *value : T{};
}

}  // namespace

std::int32_t PreferenceStore::getInt(std::string_view key) const { return readAs<std::int32_t>(find(key)); }
float PreferenceStore::getFloat(std::string_view key) const { return readAs<float>(find(key)); }
std::string PreferenceStore::getString(std::string_view key) const { return readAs<std::string>(find(key)); }
bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) { return put(key, value); }
bool PreferenceStore::setFloat(std::string_view key, float value) { return put(key, value); }
bool PreferenceStore::setString(std::string_view key, std::string_view value) {
  return put(key, std::string(value));
}
