#pragma once
// Keeps what libraries write straight to stderr out of the terminal while it lives: opening
// sound on a machine without a sound card makes the system's sound library print eight lines
// of its own, where the game says it once. Only around calls that are known to chatter.
namespace eng::sdl {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  [[maybe_unused]] int saved_ = -1;  // stderr while it is quiet; -1 where it could not be (unused in the browser)
};

}  // namespace eng::sdl
