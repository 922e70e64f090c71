#pragma once
// The one way a scene wires a button to an operation: through a weak handle, so a tap after
// the target is gone does nothing.
//
//   bindClick(tick, controller, &CookingController::TickBtn);
//   bindClick(shelfButton, spawner, &ItemsSpawner::GenerateFood, food);   // with arguments
#include <type_traits>

#include "engine/ref.h"
#include "engine/ui.h"

namespace scenes {

// The operation may be one that `T` takes over from a base class.
template <class T, class Base, class... Params, class... Args>
void bindClick(eng::Button& button, T& target, void (Base::*operation)(Params...), Args... args) {
  static_assert(std::is_base_of_v<Base, T>);
  button.onClick.AddListener([target = eng::Ref<T>(&target), operation, args...] {
    if (auto* live = target.get()) (live->*operation)(args...);
  });
}

// A slider's change calls an operation that reads the value itself.
template <class T>
void bindValueChanged(eng::Slider& slider, T& target, void (T::*operation)()) {
  slider.onValueChanged.AddListener([target = eng::Ref<T>(&target), operation](float) {
    if (auto* live = target.get()) (live->*operation)();
  });
}

}  // namespace scenes
