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
  // Visits entries in key order from the first not below `first` until `visit` returns false,
  // without marking them used.
  template <class Visit>
  void visitFrom(const Key& first, Visit visit) const {
    for (auto it = entries_.lower_bound(first); it != entries_.end(); ++it)
      if (!visit(it->first, it->second.value)) return;
  }
  void endFrame() {
    ++frame_;
    forgetIdle(maxIdleFrames_);
  }
  // Forgets at once what went unused for more than `frames` frames (after endFrame, 1 keeps
  // only what the frame just ended used).
  void forgetIdle(long frames) {
    std::erase_if(entries_, [&](const auto& item) { return frame_ - item.second.lastUsed > frames; });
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
