/*
 * Builds a keypad overlay and runs a stored action once the shown digits are tapped in order. Ask
 * creates the panel, wires each key to pressed and calls newTask, which draws the digits and
 * shuffles the keys. pressed compares each tap with the next expected digit: a match moves
 * enteredCount_ on, a miss leads to a new task or to Close. Every way out goes through Close,
 * which drops the action, so a pass takes it out beforehand.
 */
#include "ui/parental_gate.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui_tree.h"
#include "platform/overlay_ui.h"

namespace {

constexpr const char* kGateName = "ParentalGate";
constexpr eng::Vec2 kPanelSize{900, 1000};
constexpr const char* kDigitWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
constexpr int kKeys = 10;
constexpr int kKeyColumns = 5;
constexpr float kKeySide = 140, kKeyStep = 160;
// Five columns and two rows of 160 make 800 by 320, which fits the 900 wide panel.
constexpr eng::Vec2 kKeypadSize{kKeyColumns * kKeyStep, 2 * kKeyStep};
constexpr const char* kAsk = "Tap these numbers:";
constexpr const char* kAskAgain = "Not quite. Tap these numbers:";

// Where the key in slot `slot` of the keypad sits, from the keypad's centre.
eng::Vec2 slotPosition(int slot) {
  // Slot 0 is column 0, row 0 and sits at (-320, 80); slot 7 is column 2, row 1 and sits at (0,
  // -80).
  const int column = slot % kKeyColumns, row = slot / kKeyColumns;
  return {(column - (kKeyColumns - 1) / 2.0f) * kKeyStep, (0.5f - row) * kKeyStep};
}

std::string enteredText(const ParentalGate::Task& task, int count) {
  std::string text;
  for (int i = 0; i < ParentalGate::kDigits; ++i) {
    if (i) text += ' ';
    // For the task 7, 2, 4 with one digit entered this builds "7 _ _".
    text += i < count ? std::to_string(task[i]) : "_";
  }
  return text;
}

}  // namespace

std::string ParentalGate::keyName(int digit) { return "Digit" + std::to_string(digit); }

std::optional<ParentalGate::Task> ParentalGate::readTask(std::string_view words) {
  Task task{};
  int count = 0;
  std::size_t at = 0;
  while (at < words.size()) {
    // At the last word find_first_of returns npos, which min turns into the end of the text. Comma
    // and space each end a word, so ", " yields an empty word between them, skipped below.
    const std::size_t end = std::min(words.find_first_of(", ", at), words.size());
    if (const auto word = words.substr(at, end - at); !word.empty()) {
      const auto* found = std::find(std::begin(kDigitWords), std::end(kDigitWords), word);
      // The count is checked before the write below, so a fourth digit word is refused instead of
      // running past the array.
      if (found == std::end(kDigitWords) || count == kDigits) return std::nullopt;
      task[count++] = static_cast<int>(found - std::begin(kDigitWords));
    }
    at = end + 1;
  }
  if (count != kDigits) return std::nullopt;
  return task;
}

void ParentalGate::Ask(std::function<void()> onPassed) {
  // With the gate switched off nothing is built, and the action runs before Ask returns.
  if (!enabled) {
    if (onPassed) onPassed();
    return;
  }
  auto& engine = eng::Engine::current();
  // The action of a gate replaced this way is dropped, not run.
  for (auto* open : engine.FindObjectsOfType<ParentalGate>()) open->Close();

  auto& root = overlay::canvas(kGateName, overlay::kFormsOrder, false);
  const eng::Subtree tree = eng::instantiate(root, eng::GroupDef{.name = "Gate", .place = eng::kFullScreen, .children = {
      overlay::blocker(),
      eng::ImageDef{.name = "Panel", .art = "panel_small", .place = {eng::kCentre, {}, kPanelSize},
                    .preserveAspect = false, .children = {
          eng::LabelDef{.name = "Title", .text = "For grown-ups", .fontSize = 76,
                        .place = {eng::kTop, {0, -70}, {640, 110}}, .color = overlay::kInk},
          eng::LabelDef{.name = "Text", .text = kAsk, .fontSize = 46,
                        .place = {eng::kTop, {0, -185}, {800, 80}}, .color = overlay::kInk},
          eng::LabelDef{.name = "Task", .fontSize = 64, .place = {eng::kTop, {0, -280}, {800, 100}},
                        .color = overlay::kInk},
          eng::LabelDef{.name = "Entered", .fontSize = 64, .place = {eng::kTop, {0, -400}, {500, 100}},
                        .color = overlay::kInk},
          eng::GroupDef{.name = "Keypad", .place = {eng::kBottom, {0, 90}, kKeypadSize},
                        .children = eng::repeat(kKeys, [](int digit) {
                          return eng::ButtonDef{.name = keyName(digit), .face = "button_green",
                                                .caption = std::to_string(digit),
                                                .place = {eng::kCentre, {}, {kKeySide, kKeySide}}};
                        })},
          eng::ButtonDef{.name = "CloseParentalGate", .face = "button_round", .icon = "icon_close",
                         .place = {eng::kTopRight, {30, 30}, {150, 150}}}}}}});
  // Code that reads the pointer itself (the introduction's taps) must not see the keypad's.
  tree.root().AddComponent<eng::TouchShield>();
  // The component sits on the canvas root, so destroying its own object in Close takes the whole
  // panel along.
  auto& gate = root.AddComponent<ParentalGate>();
  gate.onPassed_ = std::move(onPassed);
  gate.text_ = eng::Ref<eng::Label>(&tree.get<eng::Label>("Text"));
  gate.taskWords_ = eng::Ref<eng::Label>(&tree.get<eng::Label>("Task"));
  gate.entered_ = eng::Ref<eng::Label>(&tree.get<eng::Label>("Entered"));
  // The listeners hold this handle and look the gate up at each tap, so a tap that finds it gone
  // does nothing.
  const eng::Ref<ParentalGate> live(&gate);
  for (int digit = 0; digit < kKeys; ++digit) {
    auto& key = tree.get<eng::Button>("Panel/Keypad/" + keyName(digit));
    // Kept by digit, so newTask can move a key without changing what it enters.
    gate.keys_[digit] = eng::Ref<eng::RectTransform>(key.gameObject().GetComponent<eng::RectTransform>());
    key.onClick.AddListener([live, digit] {
      if (auto* open = live.get()) open->pressed(digit);
    });
  }
  tree.get<eng::Button>("CloseParentalGate").onClick.AddListener([live] {
    if (auto* open = live.get()) open->Close();
  });
  gate.newTask();
  eng::log::info("parental gate: open");
}

void ParentalGate::newTask() {
  // The upper bound is exclusive, as the result indexes the ten digit words. Digits are drawn
  // independently, so "two, two, four" is possible.
  for (int& digit : task_) digit = eng::random::range(0, kKeys);
  enteredCount_ = 0;
  std::string words;
  for (int digit : task_) words += (words.empty() ? "" : ", ") + std::string(kDigitWords[digit]);
  if (auto* label = taskWords_.get()) label->text = words;
  if (auto* label = entered_.get()) label->text = enteredText(task_, 0);

  std::array<int, kKeys> slots{};
  // Starts with key d in slot d. The swaps below only reorder these numbers, so each slot keeps
  // exactly one key.
  std::iota(slots.begin(), slots.end(), 0);
  // Drawn with the engine's own ranges rather than std::shuffle, whose order differs between
  // the desktop's and the browser's libraries.
  for (int last = kKeys - 1; last > 0; --last) std::swap(slots[last], slots[eng::random::range(0, last + 1)]);
  for (int digit = 0; digit < kKeys; ++digit)
    if (auto* key = keys_[digit].get()) key->setAnchoredPosition(slotPosition(slots[digit]));
}

void ParentalGate::pressed(int digit) {
  if (closed_) return;  // a second tap in the frame that closed it
  if (digit != task_[enteredCount_]) {
    // Counted over the whole life of the gate: newTask resets the entered digits but not this, so
    // right taps in between do not win back a try.
    ++wrongAnswers_;
    eng::log::info("parental gate: wrong answer " + std::to_string(wrongAnswers_) + " of " +
                   std::to_string(kWrongAnswersAllowed));
    if (wrongAnswers_ >= kWrongAnswersAllowed) return Close();
    if (auto* label = text_.get()) label->text = kAskAgain;
    return newTask();
  }
  // The count goes up before the text is built, so the digit just tapped is shown.
  if (auto* label = entered_.get()) label->text = enteredText(task_, ++enteredCount_);
  if (enteredCount_ < kDigits) return;
  eng::log::info("parental gate: passed");
  // Taken out first because Close clears onPassed_. The action runs last, from a local, when the
  // gate is already marked closed.
  auto passed = std::exchange(onPassed_, nullptr);
  Close();
  if (passed) passed();
}

void ParentalGate::Close() {
  // Makes pressed ignore taps that still arrive before the object is gone.
  closed_ = true;
  onPassed_ = nullptr;
  for (auto& key : keys_) key.reset();
  eng::Destroy(&gameObject());
}
