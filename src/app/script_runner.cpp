/*
 * Works through parsed script lines as a small state machine. Each tick() picks up the command at
 * next_: begin() runs once to check it and look up its screen point, then step() runs once per
 * tick until it reports the command finished. pointer_ and held_ outlive a command, so a press, a
 * circular drag and a release on separate lines form one gesture. A failure leaves its text in
 * error_ and next_ where it was, so the script never moves past the failing line.
 */
#include "app/script_runner.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/touch_area.h"
#include "engine/ui.h"

namespace {

// The match is case-sensitive, and a name not listed here becomes Key::Other without an error, so
// a new script key needs its own line.
eng::Key keyNamed(const std::string& name) {
  using eng::Key;
  if (name == "Escape") return Key::Escape;
  if (name == "Q") return Key::Q;
  if (name == "C") return Key::C;
  if (name == "X") return Key::X;
  if (name == "L") return Key::L;
  if (name == "Y") return Key::Y;
  if (name == "B") return Key::B;
  if (name == "Space") return Key::Space;
  if (name == "Enter") return Key::Enter;
  return Key::Other;
}

// %g drops trailing zeros, so a timeout of 10 reads "10" and 2.5 reads "2.5" in the error text.
std::string format(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<script::Line> lines, std::function<bool(const std::string&)> screenshot)
    : lines_(std::move(lines)), screenshot_(std::move(screenshot)) {}

std::optional<eng::Vec2> ScriptRunner::screenPointOf(const eng::GameObject& object) {
  if (auto* rect = object.GetComponent<eng::RectTransform>()) return rect->screenRect().center();
  auto* camera = eng::Camera::main();
  if (!camera) return std::nullopt;
  eng::Vec3 world = object.position();
  // The offset goes through the object's whole transform instead of being added to its position,
  // since it is given in the object's local space.
  if (auto* area = object.GetComponent<eng::TouchArea>()) world = object.worldTransform().apply({area->offset.x, area->offset.y, 0});
  return camera->WorldToScreenPoint(world);
}

// Names the line at next_, so it must run before finishCommand() moves on. begin() and step()
// ignore the returned status; tick() learns of the failure from false or from error_.
ScriptRunner::Status ScriptRunner::fail(const std::string& why) {
  const auto& line = lines_[next_];
  error_ = "script line " + std::to_string(line.number) + " (" + eng::log::quoted(line.text) + "): " + why;
  return Status::Failed;
}

void ScriptRunner::finishCommand() {
  inCommand_ = false;
  ++next_;
}

ScriptRunner::Status ScriptRunner::tick(eng::Engine& engine) {
  // Several instant commands may run in one frame; anything that touches the input ends the frame.
  while (next_ < lines_.size()) {
    if (!inCommand_) {
      if (!begin(engine)) return Status::Failed;
      inCommand_ = true;
      startedAt_ = engine.time().realtimeSinceStartup;
      framesIn_ = 0;
    }
    const bool finished = step(engine);
    // step() cannot return a failure: a scene timeout comes back as false and a failed screenshot
    // as true, so error_ has to be tested before finished.
    if (!error_.empty()) return Status::Failed;
    ++framesIn_;
    if (!finished) return Status::Running;
    // Read before finishCommand(), after which next_ names another line or the end of the list.
    const bool touchedInput = !std::holds_alternative<script::Wait>(lines_[next_].command) &&
                              !std::holds_alternative<script::WaitScene>(lines_[next_].command) &&
                              !std::holds_alternative<script::Screenshot>(lines_[next_].command);
    finishCommand();
    if (touchedInput) return Status::Running;
  }
  // When the last command touched the input, its own tick returned Running, and Done comes one
  // tick later.
  return Status::Done;
}

bool ScriptRunner::begin(eng::Engine& engine) {
  auto locate = [&](const std::string& name) -> std::optional<eng::Vec2> {
    auto* object = engine.Find(name);
    if (!object) {
      fail("no active object named " + eng::log::quoted(name) + " in scene " + engine.activeSceneName());
      return std::nullopt;
    }
    auto point = screenPointOf(*object);
    if (!point) fail(eng::log::quoted(name) + " has no place on the screen (no UI rectangle and no main camera)");
    return point;
  };
  const auto& command = lines_[next_].command;
  if (auto* tap = std::get_if<script::Tap>(&command)) {
    auto point = locate(tap->object);
    if (!point) return false;
    pointer_ = *point;
  } else if (auto* press = std::get_if<script::Press>(&command)) {
    auto point = locate(press->object);
    if (!point) return false;
    pointer_ = *point;
  } else if (auto* drag = std::get_if<script::DragCircle>(&command)) {
    auto point = locate(drag->object);
    if (!point) return false;
    // Only the centre is fixed here; step() works out pointer_ anew on each frame of the drag.
    circleCentre_ = *point;
  } else if (std::holds_alternative<script::Release>(command)) {
    if (!held_) {
      fail("release without a press");
      return false;
    }
  }
  return true;
}

bool ScriptRunner::step(eng::Engine& engine) {
  auto& input = engine.input();
  const auto& command = lines_[next_].command;
  const double elapsed = engine.time().realtimeSinceStartup - startedAt_;
  // The small slack absorbs rounding: 0.3 - 0.1 gives slightly less than 0.2, which would
  // otherwise cost a 0.2 s wait one more frame.
  if (auto* wait = std::get_if<script::Wait>(&command)) return elapsed + 1e-9 >= wait->seconds;
  if (auto* scene = std::get_if<script::WaitScene>(&command)) {
    // Tested before the timeout, so a scene that arrives on the very frame of the deadline still
    // counts.
    if (engine.activeSceneName() == scene->scene && !engine.loadPending()) return true;
    if (elapsed >= scene->timeout)
      fail("scene " + eng::log::quoted(scene->scene) + " not reached within " + format(scene->timeout) + " s (the active scene is '" +
           engine.activeSceneName() + "')");
    return false;
  }
  if (std::holds_alternative<script::Tap>(command)) {
    // Down and up fall in separate ticks, so the game gets a frame with the pointer pressed. Keys
    // below work the same way.
    if (framesIn_ == 0) {
      input.pointerDown(pointer_);
      return false;
    }
    input.pointerUp(pointer_);
    held_ = false;
    return true;
  }
  if (std::holds_alternative<script::Press>(command)) {
    input.pointerDown(pointer_);
    held_ = true;
    return true;
  }
  if (auto* drag = std::get_if<script::DragCircle>(&command)) {
    // The radius is in the pixels of a 1080-wide screen, so scripts work at any window size.
    const float radius = drag->radius * engine.screenSize.x / 1080.f;
    // Capped at 1 so a late frame ends the drag exactly at its full turns. With radius 108 on a
    // 540-wide screen, 2 turns and 4 seconds, one second in gives progress 0.25 and angle pi: 54
    // pixels left of the centre.
    const float progress = std::min(1.0f, static_cast<float>(elapsed / drag->seconds));
    const float angle = 2 * std::numbers::pi_v<float> * drag->turns * progress;
    pointer_ = {circleCentre_.x + radius * std::cos(angle), circleCentre_.y + radius * std::sin(angle)};
    // A pointer already held by an earlier press or drag moves on without a second down. The drag
    // leaves it held, so a release must follow to lift it.
    if (!held_) {
      input.pointerDown(pointer_);
      held_ = true;
    } else {
      input.pointerMove(pointer_);
    }
    return progress >= 1;
  }
  if (std::holds_alternative<script::Release>(command)) {
    input.pointerUp(pointer_);
    held_ = false;
    return true;
  }
  if (auto* key = std::get_if<script::Key>(&command)) {
    if (framesIn_ == 0) {
      input.keyDown(keyNamed(key->key));
      return false;
    }
    input.keyUp(keyNamed(key->key));
    return true;
  }
  if (auto* shot = std::get_if<script::Screenshot>(&command)) {
    if (!screenshot_ || !screenshot_(shot->path)) fail("could not write the screenshot " + eng::log::quoted(shot->path));
    return true;
  }
  return true;
}
