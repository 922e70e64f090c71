#pragma once
// The monkey's promise that there is always a way on: now and then it stops playing and tries a
// short rescue (close what is open, the back key, the home and Play buttons), a step every
// kStepSeconds, which must reach the main menu with its bars within kSeconds.
#include <string>
#include <vector>

namespace eng {
class Engine;
}
class MonkeyGestures;

class MonkeyRescue {
 public:
  static constexpr double kSeconds = 30;
  static constexpr double kStepSeconds = 0.6;

  enum class Outcome { Trying, Reached, Failed };

  bool active() const { return startedAt_ >= 0; }
  void start(double now);
  // While active: the next step once `hands` are idle and it is due; Failed once kSeconds have
  // passed without reaching the menu (failure() says what was open and what it tried).
  Outcome step(eng::Engine& engine, MonkeyGestures& hands, double now);
  std::string failure(eng::Engine& engine) const;

 private:
  // Taps or presses what may lead on; true once the menu with its bars is reached.
  bool tryStep(eng::Engine& engine, MonkeyGestures& hands, double now);

  double startedAt_ = -1;
  double nextStepAt_ = 0;
  int backs_ = 0;
  std::vector<std::string> tried_;  // what this rescue tapped or pressed, for the message
};
