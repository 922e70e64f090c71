#include "engine/input.h"
namespace eng {
void Input::beginFrame(Engine&) {}
void Input::dispatchPointer(Engine&) {}
void Input::endFrame() {}
}  // namespace eng
