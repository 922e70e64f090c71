#pragma once
// Weak handles between scene objects and components: a destroyed target reads as empty,
// so a stale reference counts as absent instead of dangling.
#include <memory>

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : target_(target) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.lock()) {}
  // Anything that lives in the engine's ownership can hand out a handle to itself.
  Ref(T* target) {
    if (target) target_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  Ref(T& target) : Ref(&target) {}

  T* get() const {
    auto locked = target_.lock();
    return locked && isLive(*locked) ? locked.get() : nullptr;
  }
  std::shared_ptr<T> lock() const {
    auto locked = target_.lock();
    return locked && isLive(*locked) ? locked : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { target_.reset(); }

 private:
  template <class U>
  static bool isLive(const U& target) {
    if constexpr (requires { target.isDestroyed(); }) return !target.isDestroyed();
    return true;
  }
  std::weak_ptr<T> target_;
};

}  // namespace eng
