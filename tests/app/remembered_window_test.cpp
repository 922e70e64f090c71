/*
 * Tests the size the game's window opens at and the small file that carries it from one start to
 * the next. The first test feeds screen sizes and remembered sizes to a plain calculation. The
 * others write and read window.txt in a temporary folder while a log sink collects what is said,
 * because a damaged file must cost one log line and an absent one none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/remembered_window.h"
#include "engine/log.h"
#include "engine/sdl/window_size.h"
#include "temp_dir.h"

namespace {

using eng::sdl::WindowSize;

TEST(WindowSize, OpensAtTheLargestNineBySixteenTheScreenHoldsOrAsItWasLeft) {
  struct Case {
    WindowSize usable;
    std::optional<WindowSize> remembered;
    WindowSize opened;
  };
  // Without a remembered size the scale is the smaller whole quotient: 1400 / 16 gives 87 and 2560
  // / 9 gives 284, so 87 wins and the window is 783 x 1392. A remembered size that fits is kept
  // even when it is not 9:16.
  const std::vector<Case> cases = {
      {{1920, 1040}, {}, {585, 1040}},           // a desktop without its panel
      {{2560, 1400}, {}, {783, 1392}},           // sides stay whole multiples of 9 and 16
      {{600, 2000}, {}, {594, 1056}},            // a narrow screen: its width decides
      {{100, 100}, {}, {90, 160}},               // never below the smallest window
      {{1920, 1040}, WindowSize{700, 900}, {700, 900}},
      {{1920, 1040}, WindowSize{700, 1200}, {585, 1040}},  // left on a taller screen
      {{1920, 1040}, WindowSize{50, 900}, {585, 1040}},
      {{0, 0}, WindowSize{700, 900}, eng::sdl::kFallbackWindow},  // screen unknown
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::sdl::openingWindowSize(c.usable, c.remembered), c.opened)
        << c.usable.width << "x" << c.usable.height;
}

struct RememberedWindowTest : ::testing::Test {
  RememberedWindowTest() {
    previous = eng::log::setSink([this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  // Runs before the members are destroyed, so the sink that writes to `lines` is gone before
  // `lines` is.
  ~RememberedWindowTest() override { eng::log::setSink(std::move(previous)); }
  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // before a test loads it.
  void write(const std::string& text) { std::ofstream(folder.path() / "window.txt") << text; }

  TempDir folder{"foodstall-window"};
  eng::log::Sink previous;
  std::vector<std::string> lines;
};

TEST_F(RememberedWindowTest, TheSizeComesBackAsItWasKept) {
  EXPECT_EQ(loadRememberedWindow(folder.path()), std::nullopt);  // a first start says nothing
  rememberWindow(folder.path(), {612, 1088});
  EXPECT_EQ(loadRememberedWindow(folder.path()), (WindowSize{612, 1088}));
  EXPECT_TRUE(lines.empty());
}

TEST_F(RememberedWindowTest, ADamagedFileIsSaidInOneLineAndForgotten) {
  // Too few or too many numbers, zero, a negative, one too large for 32 bits, and text that is not
  // two numbers with a space between.
  for (const char* text : {"", "612", "612 1088 3", "0 1088", "-612 1088", "612 99999999999", "a b", "612x1088"}) {
    lines.clear();
    write(text);
    EXPECT_EQ(loadRememberedWindow(folder.path()), std::nullopt) << text;
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_NE(lines[0].find("window.txt"), std::string::npos) << lines[0];
  }
  std::filesystem::remove(folder.path() / "window.txt");
  // A folder under the file's name exists but cannot be read as a size, so it counts as damage and
  // not as a first start.
  std::filesystem::create_directory(folder.path() / "window.txt");
  lines.clear();
  EXPECT_EQ(loadRememberedWindow(folder.path()), std::nullopt);
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
