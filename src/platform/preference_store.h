#pragma once
// The game's key-value store: one 32-bit integer, 32-bit float or text per key.
// An absent key reads as 0, 0.0 or "" and reading never creates it. A value read as a kind other
// than the one it was stored as reads as that kind's absent value. A write replaces value and kind.
#include <cstdint>
#include <functional>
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

  // False when the value could not be kept; the previous value then stays readable.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

 protected:
  virtual const PrefValue* find(std::string_view key) const = 0;
  virtual bool put(std::string_view key, PrefValue value) = 0;
};
