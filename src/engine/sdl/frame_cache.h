#pragma once
// A cache that forgets what has not been used for a number of frames, so textures made for
// passing sizes and texts (a counter, a scale tween) do not pile up, and can be held to a
// budget for what waits unused.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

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
  // Forgets the entries unused this frame, the longest unused first, until what they cost
  // (`cost(value)`) is at most `budget`; what this frame used always stays.
  template <class Cost>
  void trimIdle(long budget, Cost cost) {
    std::vector<typename std::map<Key, Entry>::iterator> idle;
    long total = 0;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed < frame_) {
        idle.push_back(it);
        total += cost(it->second.value);
      }
    if (total <= budget) return;
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : idle) {
      if (total <= budget) break;
      total -= cost(it->second.value);
      entries_.erase(it);
    }
  }
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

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
