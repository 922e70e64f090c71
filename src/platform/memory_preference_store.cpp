/*
 * Keeps preferences in a map: put() overwrites an existing key and reports success, find() returns
 * null for an absent one.
 */
#include "platform/memory_preference_store.h"

#include <utility>

const PrefValue* MemoryPreferenceStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it != values_.end() ? &it->second : nullptr;
}

bool MemoryPreferenceStore::put(std::string_view key, PrefValue value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  return true;
}
