#pragma once
// The game's key-value store: one 32-bit integer, 32-bit float or text per key.
// An absent key reads as 0, 0.0 or "" and reading never creates it. A value read as a kind other
// than the one it was stored as reads as that kind's absent value. A number read from a key that
// holds another kind logs one error line per key and kind, so a hand-edited value is not lost
// without a word; reading a text is quiet, as the settings probe a key's kind by reading its text.
// A write replaces value and kind.
//
// Writes can be gathered into a group (beginGroup() .. endGroup(), or a Group on the stack): a
// store that saves keeps them in memory, readable at once, and saves them together in one
// transaction when the outermost group ends, so a change that spans several keys never reaches
// the device by halves. The game's frame loop makes every frame such a group. A write outside
// any group is saved before it returns.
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
  // Inside a group the save waits for the group's end; false then means the device is known to
  // refuse saves.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  // Writes `to` with the value and kind `from` holds; false when `from` is absent or the save fails.
  bool copy(std::string_view from, std::string_view to);

  // False while values written in this run are kept only in memory (the device refused them).
  virtual bool savesToDevice() const { return true; }

  // Called after every save that reached the device (a write outside a group, or a group's
  // writes together); the browser copies the store to IndexedDB here.
  std::function<void()> onWriteKept;

  void beginGroup() { ++groupDepth_; }
  // Ends a group; the outermost one saves its writes. False when they could not be saved.
  bool endGroup();

  // A group for as long as it lives.
  class Group {
   public:
    explicit Group(PreferenceStore& store) : store_(store) { store_.beginGroup(); }
    ~Group() { store_.endGroup(); }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    PreferenceStore& store_;
  };

 protected:
  virtual const PrefValue* find(std::string_view key) const = 0;
  // Keeps the value and, unless grouping(), saves it.
  virtual bool put(std::string_view key, PrefValue value) = 0;
  // Saves what the group's writes kept (`wrote`: it made any). Called when the outermost group
  // ends, every frame in the game, so a store may also retry earlier refused saves here.
  virtual bool saveGroup(bool /*wrote*/) { return true; }
  bool grouping() const { return groupDepth_ > 0; }

 private:
  template <typename T>
  T readNumber(std::string_view key, const char* kindName) const;
  bool keep(std::string_view key, PrefValue value);

  // "key/kind" pairs already reported as read by the wrong kind.
  mutable std::set<std::string, std::less<>> misreads_;
  int groupDepth_ = 0;
  bool wroteInGroup_ = false;
  bool unreported_ = false;  // written values not yet announced through onWriteKept
};
