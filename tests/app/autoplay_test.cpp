/*
 * Drives the automatic player frame by frame against small hand-built menus and checks what it
 * taps, what it logs and how it fails. Each loop calls tick, which lets the player act, and then
 * steps the engine by a sixtieth of a second, so frame counts divided by 60 are game seconds and
 * no real time is waited for. One test starves the player of the order button; the others put it
 * in front of a tutorial that either works or cannot be moved on. Preferences come from a memory
 * store that has to be installed before the engine loads a scene.
 */
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/main_menu_names.h"

namespace {

using eng::GameObject;

// A main menu with no customer to serve: the player looks for the order button, cannot find
// it, and after two minutes says where it is stuck.
TEST(AutoPlayer, AStuckOrderSaysWhatItWaitedForAfterTwoMinutes) {
  // Declared before the engine so that it is destroyed after it.
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  eng::Engine engine;
  engine.registerScene("2_Main Menu", [] { eng::GameObject::Create("Empty"); });
  engine.LoadSceneNow(0);
  AutoPlayer player(1, 7);
  AutoPlayer::Status status = AutoPlayer::Status::Running;
  int frames = 0;
  // The limit of 130 seconds (7800 frames) lies beyond the expected two minutes, so a player that
  // never gives up ends the loop still Running and fails the check below instead of hanging the
  // test.
  for (; frames < 60 * 130 && status == AutoPlayer::Status::Running; ++frames) {
    status = player.tick(engine);
    engine.step(1 / 60.f);
  }
  EXPECT_EQ(status, AutoPlayer::Status::Failed);
  EXPECT_NEAR(frames / 60.0, AutoPlayer::kStuckSeconds, 1);
  EXPECT_NE(player.error().find("stuck in scene '2_Main Menu'"), std::string::npos) << player.error();
  EXPECT_NE(player.error().find("Open_Oder"), std::string::npos) << player.error();
  // The store is a local variable; preferences must let go of it before it goes out of scope.
  PlayerPrefs::Use(nullptr);
}

// A menu whose tutorial has a hand on "Stall" and, after that step, one on "Counter", whose tap
// ends the tutorial; the order button beside them. `stallMovesOn` clear: tapping the stall does
// nothing. `covered`: an image without a control lies over the stall.
struct TutorialMenu {
  TutorialMenu(bool stallMovesOn, bool covered) {
    PlayerPrefs::Use(&store);
    // Marks the tutorial as running; the tap on the counter sets the same key to 0.
    PlayerPrefs::SetInt("tutorialsetup", 1);
    // Keeps just the player's own lines, so the tests can compare the whole list exactly without
    // noise from the engine.
    previousSink = eng::log::setSink([this](eng::log::Level, std::string_view line) {
      if (line.rfind("autoplay:", 0) == 0) lines.emplace_back(line);
    });
    engine.screenSize = {540, 960};
    engine.registerScene("2_Main Menu", [this, stallMovesOn, covered] {
      auto canvas = GameObject::Create("Canvas");
      canvas->AddComponent<eng::Canvas>();
      canvas->AddComponent<eng::RectTransform>();
      auto& stall = button(*canvas, "Stall", {-300, 0});
      auto& counter = button(*canvas, "Counter", {0, 0});
      auto& order = button(*canvas, "Open_Oder", {300, -600});
      auto& first = hand(stall, 0);
      auto& second = hand(counter, 1);
      // One hand shows at a time: the second stays hidden until the tap on the stall swaps them.
      second.SetActive(false);
      // Made after the buttons, with the stall's centre and 300 by 300 against its 200 by 200, so
      // no edge of the stall is left free to tap.
      if (covered) {
        auto cover = eng::CreateUIObject("Cover", canvas.get());
        cover->GetComponent<eng::RectTransform>()->setAnchoredPosition({-300, 0});
        cover->GetComponent<eng::RectTransform>()->setSizeDelta({300, 300});
        cover->AddComponent<eng::Image>();
      }
      stall.onClick.AddListener([this, stallMovesOn, &first, &second] {
        // Counted before the early return, so taps that move nothing on are counted too.
        ++stallTaps;
        if (!stallMovesOn) return;
        first.SetActive(false);
        second.SetActive(true);
      });
      counter.onClick.AddListener([&second] {
        second.SetActive(false);
        PlayerPrefs::SetInt("tutorialsetup", 0);
      });
      order.onClick.AddListener([this] { ++orderTaps; });
    });
    engine.LoadSceneNow(0);
  }
  // The sink captures this and the store is a member, so both are detached here, before the
  // members are destroyed.
  ~TutorialMenu() {
    eng::log::setSink(std::move(previousSink));
    PlayerPrefs::Use(nullptr);
  }
  static eng::Button& button(GameObject& canvas, const std::string& name, eng::Vec2 at) {
    auto object = eng::CreateUIObject(name, &canvas);
    object->GetComponent<eng::RectTransform>()->setAnchoredPosition(at);
    object->GetComponent<eng::RectTransform>()->setSizeDelta({200, 200});
    object->AddComponent<eng::Image>();
    return object->AddComponent<eng::Button>();
  }
  static GameObject& hand(eng::Button& mark, int step) {
    auto object = eng::CreateUIObject(scenes::main_menu_names::kTutorialPointer + std::to_string(step), &mark.gameObject());
    // The hand lies on top of its button; as a raycast target it would catch the tap meant for the
    // button.
    object->AddComponent<eng::Image>().raycastTarget = false;
    return *object;
  }
  // Plays until the order button is tapped; the seconds that took.
  double playToTheOrder(AutoPlayer& player) {
    int frames = 0;
    // Gives up after 60 game seconds; the callers' check of orderTaps then reports it.
    for (; frames < 60 * 60 && orderTaps == 0; ++frames) {
      EXPECT_EQ(player.tick(engine), AutoPlayer::Status::Running) << player.error();
      engine.step(1 / 60.f);
    }
    return frames / 60.0;
  }
  MemoryPreferenceStore store;
  eng::log::Sink previousSink;
  eng::Engine engine;
  std::vector<std::string> lines;
  int stallTaps = 0;
  int orderTaps = 0;
};

// The stall is tapped just once because its tap moves the hand on. Two hands followed give
// guided=2, and an empty line list shows that the player never had to give the tutorial up.
TEST(AutoPlayerTutorial, EachHandIsTappedUntilTheTutorialEndsThenThePlayerTakesTheOrder) {
  TutorialMenu menu(true, false);
  AutoPlayer player(1, 7);
  menu.playToTheOrder(player);
  EXPECT_EQ(menu.stallTaps, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup"), 0);
  EXPECT_EQ(menu.orderTaps, 1);
  EXPECT_NE(player.summary().find(" guided=2 "), std::string::npos) << player.summary();
  EXPECT_EQ(menu.lines, std::vector<std::string>{});
}

TEST(AutoPlayerTutorial, AHandWithNothingToTapCostsOneLineAndThePlayerGoesOnWithoutIt) {
  struct Case {
    bool stallMovesOn, covered;
    int stallTaps;
    const char* line;
  };
  // The first case taps a stall that does not react until the tap limit per step is used up. In
  // the second the cover takes the place of the target, so the stall gets no tap at all. Either
  // way the player must drop the tutorial after one log line and still reach the order within 10
  // seconds, with no step counted as guided.
  for (const Case& c : {
           Case{false, false, AutoPlayer::kHandTapsPerStep,
                "autoplay: tapping what the tutorial's pointer 0 points at did not move it on; playing on without the tutorial"},
           Case{true, true, 0,
                "autoplay: the tutorial's pointer 0 pointed at nothing to tap for 5 s; playing on without the tutorial"}}) {
    TutorialMenu menu(c.stallMovesOn, c.covered);
    AutoPlayer player(1, 7);
    const double seconds = menu.playToTheOrder(player);
    EXPECT_EQ(menu.orderTaps, 1) << c.line;
    EXPECT_LT(seconds, 10) << c.line;
    EXPECT_EQ(menu.stallTaps, c.stallTaps) << c.line;
    EXPECT_EQ(menu.lines, std::vector<std::string>{c.line});
    EXPECT_NE(player.summary().find(" guided=0 "), std::string::npos) << player.summary();
  }
}

}  // namespace
