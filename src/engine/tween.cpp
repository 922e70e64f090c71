#include "engine/tween.h"
namespace eng {
void TweenManager::update(const Time&) {}
void TweenManager::clear() {}
void TweenManager::killObject(const GameObject&) {}
}  // namespace eng
