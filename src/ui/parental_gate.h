#pragma once
// A grown-up check before anything that leaves the game (the store's rating page, the privacy
// page, an ad's offer), as stores ask of games for children: three digits written as words
// ("seven, two, four") to be tapped on a keypad whose keys lie in a random order. It needs
// reading, so its texts are never read aloud. A wrong key is a wrong answer and brings a new
// task on a new keypad; the third wrong answer closes the gate. Passing runs the action once;
// closing the gate, or a scene change, runs nothing. The task and the keys come from the
// engine's random generator, so a seeded run asks the same tasks.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui.h"

class ParentalGate : public eng::Component {
 public:
  static constexpr int kDigits = 3;
  static constexpr int kWrongAnswersAllowed = 3;
  using Task = std::array<int, kDigits>;

  // On by default; the ad settings may switch it off (then Ask runs the action at once).
  static inline bool enabled = true;

  // Opens the gate (replacing one that is open) and runs `onPassed` once it is passed.
  static void Ask(std::function<void()> onPassed);
  // The key that enters `digit` ("Digit7"), for whoever answers the gate.
  static std::string keyName(int digit);
  // The digits a task's words name ("seven, two, four"), as a grown-up reads them; nothing
  // unless it names exactly kDigits.
  static std::optional<Task> readTask(std::string_view words);

  void Close();

 private:
  void newTask();
  void pressed(int digit);

  std::function<void()> onPassed_;
  eng::Ref<eng::Label> text_, taskWords_, entered_;
  std::array<eng::Ref<eng::RectTransform>, 10> keys_;
  Task task_{};
  int enteredCount_ = 0;
  int wrongAnswers_ = 0;
  bool closed_ = false;
};
