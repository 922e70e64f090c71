/*
 * Checks the gate that lets a callback run only after three digits, given as words, are entered on
 * a shuffled keypad. The fixture opens a gate in an empty scene, reads the task and the key
 * positions from the screen objects and clicks the keys, while `passed` counts the callback's
 * runs. A frame is stepped after each Ask and each key, so the result is in place before the next
 * read.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "ui/parental_gate.h"

namespace {

constexpr float kFrame = 1 / 60.f;

struct ParentalGateTest : ::testing::Test {
  ParentalGateTest() {
    engine.registerScene("#0", [] {});
    engine.LoadSceneNow(0);
    engine.time().timeScale = 0;  // the gate opens from popups that stop the game
    eng::random::seed(7);
    ask();
  }
  void ask() {
    ParentalGate::Ask([this] { ++passed; });
    engine.step(kFrame);
  }
  bool open() { return engine.Find("ParentalGate") != nullptr; }
  // Works only while the gate is open, as the label is used without a null check.
  std::string text(const char* label) { return engine.Find(label)->GetComponent<eng::Label>()->text; }
  // The task as a grown-up reads it off the screen.
  ParentalGate::Task task() {
    const auto read = ParentalGate::readTask(text("Task"));
    EXPECT_TRUE(read) << text("Task");
    return read.value_or(ParentalGate::Task{});
  }
  void tap(int digit) {
    engine.Find(ParentalGate::keyName(digit).c_str())->GetComponent<eng::Button>()->Click();
    engine.step(kFrame);
  }
  // Enters a wrong digit at `position` after the right ones before it.
  void answerWrongAt(int position) {
    // Taken before any key is pressed, because the wrong digit replaces the task on screen.
    const auto digits = task();
    for (int i = 0; i < position; ++i) tap(digits[i]);
    // One higher and wrapped, so 9 becomes 0: always a real key, never the right one.
    tap((digits[position] + 1) % 10);
  }
  // Lists the key positions from digit 0 to 9, so two keypads can be compared as text.
  std::string keypadOrder() {
    std::string order;
    for (int digit = 0; digit < 10; ++digit) {
      const auto at = engine.Find(ParentalGate::keyName(digit).c_str())->GetComponent<eng::RectTransform>()->anchoredPosition();
      order += std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + ";";
    }
    return order;
  }

  eng::Engine engine;
  int passed = 0;
};

TEST_F(ParentalGateTest, TheDigitsTheWordsNameOpenTheWayOnce) {
  const auto digits = task();
  for (int i = 0; i < ParentalGate::kDigits; ++i) {
    EXPECT_EQ(passed, 0) << "passed after " << i << " digits";
    tap(digits[i]);
  }
  EXPECT_EQ(passed, 1);
  engine.step(kFrame);
  EXPECT_FALSE(open());
}

// A wrong key anywhere in the answer brings a new task, and the digits of the old one after it
// do not pass; the third wrong answer closes the gate without running anything.
TEST_F(ParentalGateTest, AWrongDigitBringsANewTaskAndTheThirdClosesTheGate) {
  // The loop variable is both the number of earlier wrong answers and the place of the wrong
  // digit.
  for (int position = 0; position < ParentalGate::kWrongAnswersAllowed; ++position) {
    SCOPED_TRACE("wrong at digit " + std::to_string(position + 1));
    ASSERT_TRUE(open());
    const std::string before = text("Task") + "|" + keypadOrder();
    answerWrongAt(position);
    EXPECT_EQ(passed, 0);
    if (position + 1 < ParentalGate::kWrongAnswersAllowed) {
      // The right digits typed before the wrong one are gone as well.
      EXPECT_EQ(text("Entered"), "_ _ _");
      EXPECT_NE(text("Task") + "|" + keypadOrder(), before);
    }
  }
  engine.step(kFrame);
  EXPECT_FALSE(open());
  EXPECT_EQ(passed, 0);
}

TEST_F(ParentalGateTest, EachOpeningAsksANewTaskOnAShuffledKeypad) {
  std::set<std::string> seen;
  for (int opening = 0; opening < 6; ++opening) {
    seen.insert(text("Task") + "|" + keypadOrder());
    ask();  // replaces the open gate
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(engine.FindObjectsOfType<ParentalGate>().size(), 1u);
}

TEST_F(ParentalGateTest, ClosingOpensNothingAndASwitchedOffGatePassesAtOnce) {
  engine.Find("CloseParentalGate")->GetComponent<eng::Button>()->Click();
  engine.step(kFrame);
  EXPECT_FALSE(open());
  EXPECT_EQ(passed, 0);

  ParentalGate::enabled = false;
  ParentalGate::Ask([this] { ++passed; });
  // The switch is static and shared by all tests, so it is turned back on before anything is
  // checked.
  ParentalGate::enabled = true;
  // No frame was stepped, so the callback ran inside Ask.
  EXPECT_EQ(passed, 1);
}

TEST(ParentalGateWords, OnlyThreeDigitWordsMakeATask) {
  EXPECT_EQ(ParentalGate::readTask("seven, two, four"), (ParentalGate::Task{7, 2, 4}));
  EXPECT_EQ(ParentalGate::readTask("zero, nine, zero"), (ParentalGate::Task{0, 9, 0}));
  // Too few words, too many and a misspelt one are refused as a whole.
  for (const char* words : {"", "seven, two", "seven, two, four, one", "seven, too, four"})
    EXPECT_FALSE(ParentalGate::readTask(words)) << words;
}

}  // namespace
