#pragma once
// The game's key-value store: one 32-bit integer, 32-bit float or text per key.
// An absent key reads as 0, 0.0 or "" and reading never creates it. A value read as a kind other
// than the one it was stored as reads as that kind's absent value. A number read from a key that
// holds another kind logs one error line per key and kind, so a hand-edited value is not lost
// without a word; reading a text is quiet, as the settings probe a key's kind by reading its text.
// A write replaces value and kind.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// Keyed by std::string but searchable by std::string_view without a copy.
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  std::int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  bool hasKey(std::string_view key) const;

  // The new value is readable at once. False when it could not be saved to the device: a
  // store that saves (see savesToDevice) then keeps it in memory and saves it with a later write.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  // False while values written in this run are kept only in memory (the device refused them).
  virtual bool savesToDevice() const { return true; }

  // Called after every write that reached the device; the browser copies the store to
  // IndexedDB here.
  std::function<void()> onWriteKept;

 protected:
  virtual const PrefValue* find(std::string_view key) const = 0;
  virtual bool put(std::string_view key, PrefValue value) = 0;

 private:
  template <typename T>
  T readNumber(std::string_view key, const char* kindName) const;
  bool keep(std::string_view key, PrefValue value);

  // "key/kind" pairs already reported as read by the wrong kind.
  mutable std::set<std::string, std::less<>> misreads_;
};
