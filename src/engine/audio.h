#pragma once
namespace eng {
class Engine;
class AudioSystem {
 public:
  void update(Engine& engine);
};
}  // namespace eng
