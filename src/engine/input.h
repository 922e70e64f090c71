#pragma once
namespace eng {
class Engine;
struct PointerEvent {};
class Input {
 public:
  void beginFrame(Engine& engine);
  void dispatchPointer(Engine& engine);
  void endFrame();
};
}  // namespace eng
