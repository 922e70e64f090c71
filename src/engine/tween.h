#pragma once
#include "engine/time.h"
namespace eng {
class GameObject;
class TweenManager {
 public:
  void update(const Time& time);
  void clear();
  void killObject(const GameObject& object);
};
}  // namespace eng
