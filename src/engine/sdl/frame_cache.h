#pragma once
// A cache that forgets what has not been used for a number of frames, so textures made for
// passing sizes and texts (a counter, a scale tween) do not pile up.
#include <map>
#include <utility>

namespace eng::sdl {

template <class Key, class Value>
class FrameCache {
 public:
  explicit FrameCache(long maxIdleFrames) : maxIdleFrames_(maxIdleFrames) {}

  // Marks the entry as used this frame.
  Value* find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.value;
  }
  Value& insert(Key key, Value value) {
    auto& entry = entries_[std::move(key)];
    entry = Entry{std::move(value), frame_};
    return entry.value;
  }
  void endFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& item) { return frame_ - item.second.lastUsed > maxIdleFrames_; });
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Value value;
    long lastUsed = 0;
  };
  long maxIdleFrames_;
  long frame_ = 0;
  std::map<Key, Entry> entries_;
};

}  // namespace eng::sdl
