#pragma once
// One instance per class: the first active one found in the loaded scenes. A destroyed instance
// counts as absent. None at all is a wiring error: a scene that uses the class must make one.
// A release build logs that and plays on with a new object named "_" + the class name.
#include <string>
#include <typeinfo>

#include "engine/check.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace Larkspur {

// The unqualified class name of `type` ("Larkspur::Foo" and "Foo" both give "Foo").
std::string PlainClassName(const std::type_info& type);

template <class T>
class Singleton : public eng::Component {
 public:
  static T* Instance() {
    if (T* live = _instance.get()) return live;
    const auto found = eng::Engine::current().FindObjectsOfType<T>();
    if (!found.empty()) {
      _instance = eng::Ref<T>(found.front());
      if (found.size() > 1) eng::log::error("There is more than one " + PlainClassName(typeid(T)) + " in the scene.");
    }
    if (!_instance) {
      ENG_CHECK(false, "no " + PlainClassName(typeid(T)) + " is wired in the scene");
      auto holder = eng::GameObject::Create("_" + PlainClassName(typeid(T)));
      _instance = eng::Ref<T>(&holder->template AddComponent<T>());
    }
    return _instance.get();
  }

 private:
  static inline eng::Ref<T> _instance;
};

}  // namespace Larkspur
