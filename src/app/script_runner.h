#pragma once
// Plays a script through the same pointer and key input a player uses, one command at a time.
// The app calls tick() before every frame.
#include <functional>
#include <string>

#include "app/script.h"
#include "engine/math.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

class ScriptRunner {
 public:
  enum class Status { Running, Done, Failed };

  ScriptRunner(std::vector<script::Line> lines, std::function<bool(const std::string&)> screenshot);

  Status tick(eng::Engine& engine);
  const std::string& error() const { return error_; }

  // Where a player would touch an object: the centre of a UI element, or the world position
  // (with its touch area's offset) seen through the main camera. Empty when it has neither.
  static std::optional<eng::Vec2> screenPointOf(const eng::GameObject& object);

 private:
  Status fail(const std::string& why);
  bool begin(eng::Engine& engine);  // false when the command failed
  bool step(eng::Engine& engine);   // true when the command is finished
  void finishCommand();

  std::vector<script::Line> lines_;
  std::function<bool(const std::string&)> screenshot_;
  std::size_t next_ = 0;
  bool inCommand_ = false;
  double startedAt_ = 0;
  int framesIn_ = 0;
  eng::Vec2 pointer_{};
  bool held_ = false;
  eng::Vec2 circleCentre_{};
  std::string error_;
};
