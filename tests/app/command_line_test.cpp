/*
 * Checks the two text inputs of the app: its command line and the scripts that play the game. Both
 * parsers report failure in the value they return, so each test looks at the result first and at
 * its fields after. The command-line tests also hold the help text to the options that the usage
 * text names. The script tests read commands back from a variant by type, in the order of the
 * text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
  auto parsed = parseCommandLine({"--data-dir", "D", "--headless", "--seed", "7", "--seconds", "4.5", "--script",
                                  "s.txt", "--autoplay", "3", "--screenshot", "s.png", "--log", "l.txt"});
  // ASSERT rather than EXPECT: the next line dereferences the optional, which is empty when
  // parsing failed.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const auto& o = *parsed.options;
  EXPECT_EQ(o.dataDir, "D");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.seconds, 4.5);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.autoplay, 3);
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.logFile, "l.txt");
  EXPECT_FALSE(o.help);
}

TEST(CommandLine, ReadsTheMonkeysSecondsBesideItsSeed) {
  auto parsed = parseCommandLine({"--monkey", "600", "--seed", "3", "--headless"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->monkey, 600);
  EXPECT_EQ(parsed.options->seed, 3u);
}

// --help explains every option the usage line names, the keys and the default folder, and
// still fits a terminal of 80 x 24.
TEST(CommandLine, HelpExplainsEveryOptionInAScreenful) {
  const std::string help = helpText();
  const std::string usage = usageText();
  // The usage text stays in a named string because the regex iterator points into it for the whole
  // loop.
  const std::regex optionName("--[a-z-]+");
  // An option counts as explained only when it begins a help line after two spaces; a mention
  // inside another option's text is not enough.
  for (std::sregex_iterator option(usage.begin(), usage.end(), optionName), end; option != end; ++option)
    EXPECT_NE(help.find("\n  " + option->str()), std::string::npos) << option->str();
  for (const std::string& needed : std::vector<std::string>{"Escape", "F11", "Alt+Enter", defaultDataDir(), "XDG_DATA_HOME", "FOODSTALL_CLOCK"})
    EXPECT_NE(help.find(needed), std::string::npos) << needed;
  std::istringstream lines(help);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_LE(count, 24);
}

TEST(CommandLine, RejectsBadArguments) {
  // Missing, empty, malformed and out-of-range values, an unknown option and a stray word. The
  // last two entries join --monkey to --autoplay or --script, which plan the play in another way.
  const std::vector<std::vector<std::string>> bad{
      {"--bogus"}, {"--seed"}, {"--seed", "-1"}, {"--seed", "x"}, {"--seconds", "0"}, {"--seconds", "nan"}, {"--seconds", "1e308"}, {"--monkey", "86401"},
      {"--seconds", "3s"}, {"--autoplay", "0"}, {"--data-dir"}, {"--data-dir", ""}, {"extra"},
      {"--monkey"}, {"--monkey", "0"}, {"--monkey", "inf"}, {"--monkey", "60", "--autoplay", "1"},
      {"--monkey", "60", "--script", "s.txt"}};
  for (const auto& args : bad) {
    auto parsed = parseCommandLine(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(Script, ParsesCommandsWithSpacedNames) {
  auto parsed = script::parse(
      "# a comment\n"
      "wait-scene 2_Main Menu 20\n"
      "wait-scene 7_Starting Tutorial\n"
      "\n"
      "tap NextBtn\n"
      "drag-circle Scrubber Handle 80 3 2.5\n"
      "release\n"
      "key Escape\n"
      "wait 0.5\n"
      "screenshot out/a b.png\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  // Ten lines of text give eight commands, as the comment and the blank line make none.
  ASSERT_EQ(parsed.lines.size(), 8u);
  auto scene = std::get<script::WaitScene>(parsed.lines[0].command);
  // The name runs up to the trailing number, so its space stays in it: "2_Main Menu 20" is the
  // scene "2_Main Menu" with a timeout of 20.
  EXPECT_EQ(scene.scene, "2_Main Menu");
  EXPECT_EQ(scene.timeout, 20);
  EXPECT_EQ(std::get<script::WaitScene>(parsed.lines[1].command).timeout, script::kDefaultSceneTimeout);
  EXPECT_EQ(std::get<script::Tap>(parsed.lines[2].command).object, "NextBtn");
  auto drag = std::get<script::DragCircle>(parsed.lines[3].command);
  EXPECT_EQ(drag.object, "Scrubber Handle");
  EXPECT_EQ(drag.turns, 3);
  EXPECT_EQ(parsed.lines[3].number, 6);
  EXPECT_EQ(std::get<script::Screenshot>(parsed.lines[7].command).path, "out/a b.png");
}

TEST(Script, BadLinesNameTheLine) {
  for (const char* text : {"jump 3", "wait", "wait -1", "key Z", "drag-circle X 1 2", "release now", "tap",
                           "wait 1e308", "wait 86401", "wait-scene 4_Cook 1e9", "drag-circle X 1e300 1 1",
                           "drag-circle X 100 1e9 1", "drag-circle X 100 1 1e308"}) {
    auto parsed = script::parse(std::string("wait 1\n") + text + "\n");
    EXPECT_FALSE(parsed.ok()) << text;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(parsed.error.rfind("line 2: ", 0), 0u) << parsed.error;
    EXPECT_TRUE(parsed.lines.empty());
  }
}

}  // namespace
