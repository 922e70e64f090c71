/*
 * Checks that opening a popup pauses the game and closing it resumes it, and which clock each
 * delayed callback waits on. Open and Close change the popup's active flag, GameManager's static
 * Pause and the engine's timeScale together, so the tests look at them side by side. The coroutine
 * test freezes timeScale and steps frames to tell game time from real time.
 */
#include "toolkit/game_manager.h"
#include "toolkit/pre_action.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using Larkspur::PreAction;

struct PopupTest : ToolkitTest {
  PopupTest() {
    eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    a->SetActive(false);
    b->SetActive(false);
  }
  std::shared_ptr<eng::GameObject> a = eng::GameObject::Create("PopupA");
  std::shared_ptr<eng::GameObject> b = eng::GameObject::Create("PopupB");
};

TEST_F(PopupTest, OpenIgnoresASecondPopupUntilCloseAndCloseAlwaysRestoresTime) {
  PreAction::Open(*a);
  PreAction::Open(*b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(GameManager::Pause);
  EXPECT_TRUE(GameManager::instacne->Is_any_Popup_Open);
  EXPECT_EQ(engine.time().timeScale, 0);

  PreAction::Close(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(GameManager::Pause);
  EXPECT_EQ(engine.time().timeScale, 1);

  PreAction::Open(*b);
  EXPECT_TRUE(b->activeSelf());
  PreAction::Close(*b);
  engine.time().timeScale = 0;  // set by something else
  // B is already closed here, yet Close must still put timeScale back to 1.
  PreAction::Close(*b);
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(ToolkitTest, OpenAndCloseWithoutAGameManagerLogAndChangeNothing) {
  auto popup = eng::GameObject::Create("Popup");
  popup->SetActive(false);
  PreAction::Open(*popup);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(GameManager::Pause);
  EXPECT_EQ(engine.time().timeScale, 1);
  popup->SetActive(true);
  engine.time().timeScale = 0;
  PreAction::Close(*popup);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(errors().size(), 2u);
}

TEST_F(ToolkitTest, TimedCallbacksWaitOnTheirOwnClock) {
  std::vector<std::string> calls;
  auto mark = [&calls](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  // At scale 0, sixty frames pass one real second but no game time, so only "game after" is held
  // back.
  engine.time().timeScale = 0;
  host().StartCoroutine(PreAction::SequenceNoRealTime(0.5f, mark("game before"), mark("game after")));
  host().StartCoroutine(PreAction::SequenceRealTime(0.5f, mark("real before"), mark("real after")));
  host().StartCoroutine(PreAction::SequenceInvokeMathod(0.5f, mark("invoke")));
  run(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"game before", "real before", "real after", "invoke"}));
  engine.time().timeScale = 1;
  // 36 frames at scale 1 pass 0.6 s of game time, beyond the 0.5 s wait.
  run(0.6f);
  EXPECT_EQ(calls.back(), "game after");
}

}  // namespace
