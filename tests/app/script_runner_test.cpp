/*
 * Runs short scripts against a two-scene engine and checks that taps reach a real button, that
 * waits see the scene change and that failures explain themselves. run() parses the text, builds a
 * new runner and alternates its tick with an engine step until the script ends.
 */
#include <gtest/gtest.h>

#include "app/script.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace {

using eng::GameObject;

// A canvas with one button, and a second scene to wait for.
struct ScriptRunnerTest : ::testing::Test {
  ScriptRunnerTest() {
    engine.screenSize = {540, 960};
    engine.registerScene("Menu", [this] {
      auto canvas = GameObject::Create("Canvas");
      canvas->AddComponent<eng::Canvas>();
      canvas->AddComponent<eng::RectTransform>();
      auto button = eng::CreateUIObject("NextBtn", canvas.get());
      button->GetComponent<eng::RectTransform>()->setSizeDelta({300, 200});
      button->AddComponent<eng::Image>();
      button->AddComponent<eng::Button>().onClick.AddListener([this] {
        ++clicks;
        // Leaving the menu depends on the click, so a script that waits for Kitchen succeeds only
        // after a tap that hit.
        engine.LoadScene("Kitchen");
      });
    });
    engine.registerScene("Kitchen", [] {});
    engine.LoadSceneNow(0);
  }
  ScriptRunner::Status run(const std::string& text, int maxFrames = 600) {
    auto parsed = script::parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // Stands in for taking a picture: notes the path and reports success.
    runner.emplace(parsed.lines, [this](const std::string& path) {
      shots.push_back(path);
      return true;
    });
    // 600 frames of a sixtieth are 10 seconds; a script that is still going then comes back as
    // Running.
    for (int i = 0; i < maxFrames; ++i) {
      auto status = runner->tick(engine);
      if (status != ScriptRunner::Status::Running) return status;
      engine.step(1 / 60.f);
    }
    return ScriptRunner::Status::Running;
  }
  eng::Engine engine;
  int clicks = 0;
  std::vector<std::string> shots;
  // Kept after run() returns so that a test can read error(); the next run replaces it.
  std::optional<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, TapsThroughThePointerAndWaitsForTheScene) {
  EXPECT_EQ(run("wait 0.2\ntap NextBtn\nwait-scene Kitchen 2\nscreenshot a.png\n"), ScriptRunner::Status::Done);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine.activeSceneName(), "Kitchen");
  EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndWhy) {
  EXPECT_EQ(run("tap Nowhere\n"), ScriptRunner::Status::Failed);
  EXPECT_NE(runner->error().find("line 1"), std::string::npos);
  EXPECT_NE(runner->error().find("Nowhere"), std::string::npos);
  // Nothing was tapped, so Kitchen never loads, and the half second runs out after about 30
  // frames, well within the frame limit.
  EXPECT_EQ(run("wait-scene Kitchen 0.5\n"), ScriptRunner::Status::Failed);
  EXPECT_NE(runner->error().find("not reached"), std::string::npos);
  // Parses as a valid command but fails when played, as no drag came before it.
  EXPECT_EQ(run("release\n"), ScriptRunner::Status::Failed);
}

}  // namespace
