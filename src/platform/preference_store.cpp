/*
 * Typed reads and writes over find() and put(), which a concrete store supplies. The setters and
 * copy() go through keep(), which decides when onWriteKept runs: straight after a saved write
 * outside a group, otherwise from endGroup() once the outermost group has saved. wroteInGroup_ and
 * unreported_ carry that state from one to the other.
 */
#include "platform/preference_store.h"

#include <utility>

#include "engine/log.h"

namespace {

std::string describe(const PrefValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return "the integer " + std::to_string(*integer);
  if (const auto* real = std::get_if<float>(&value)) return "the float " + std::to_string(*real);
  return "the text " + eng::log::quoted(std::get<std::string>(value));
}

}  // namespace

template <typename T>
T PreferenceStore::readNumber(std::string_view key, const char* kindName) const {
  const PrefValue* stored = find(key);
  if (stored == nullptr) return T{};
  if (const T* value = std::get_if<T>(stored)) return *value;
  // The same wording serves the log line and the set entry, as in "lives/an integer", so a float
  // read of that key is still reported separately.
  std::string misread = std::string(key) + "/" + kindName;
  if (!misreads_.contains(misread)) {
    eng::log::error("prefs: " + eng::log::quoted(key) + " holds " + describe(*stored) + ", not " + kindName +
                    "; it reads as 0");
    misreads_.insert(std::move(misread));
  }
  return T{};
}

std::int32_t PreferenceStore::getInt(std::string_view key) const { return readNumber<std::int32_t>(key, "an integer"); }
float PreferenceStore::getFloat(std::string_view key) const { return readNumber<float>(key, "a float"); }

std::string PreferenceStore::getString(std::string_view key) const {
  const PrefValue* stored = find(key);
  const std::string* text = stored != nullptr ? std::get_if<std::string>(stored) : nullptr;
  return text != nullptr ? *text : std::string();
}
bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) { return keep(key, value); }
bool PreferenceStore::setFloat(std::string_view key, float value) { return keep(key, value); }
bool PreferenceStore::setString(std::string_view key, std::string_view value) {
  return keep(key, std::string(value));
}

bool PreferenceStore::copy(std::string_view from, std::string_view to) {
  const PrefValue* value = find(from);
  // keep() takes its value by copy, made before put() can change the storage that find() pointed
  // into.
  return value != nullptr && keep(to, *value);
}

bool PreferenceStore::keep(std::string_view key, PrefValue value) {
  const bool kept = put(key, std::move(value));
  if (grouping()) {
    wroteInGroup_ = true;
    unreported_ = true;
    return kept;
  }
  // A refused write stays marked, so a later group end that saves it announces it even if that
  // group wrote nothing.
  unreported_ = !kept;
  if (kept && onWriteKept) onWriteKept();
  return kept;
}

bool PreferenceStore::endGroup() {
  // An end without a begin does nothing, and an inner end (depth 2 to 1) returns true without
  // saving. grouping() is already false when saveGroup() runs.
  if (groupDepth_ == 0 || --groupDepth_ > 0) return true;
  const bool saved = saveGroup(std::exchange(wroteInGroup_, false));
  // A retried save of earlier writes is announced too.
  if (saved && std::exchange(unreported_, false) && onWriteKept) onWriteKept();
  return saved;
}
