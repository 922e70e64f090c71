#include <gtest/gtest.h>

#include <string>

#include "app/refused_tap_promise.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "toolkit/refused_tap.h"

namespace {

// A press on a button that waits must leave it wobbling after its frame; without the game's
// answer the promise is broken, with it kept, and a press on a button that takes taps expects
// nothing.
TEST(RefusedTapPromise, APressOnAWaitingButtonMustWobbleIt) {
  eng::Engine engine;
  engine.registerScene("A", [] {});
  engine.LoadSceneNow(0);
  auto canvas = eng::CreateUIObject("Canvas", nullptr);
  canvas->AddComponent<eng::Canvas>();
  auto waiting = eng::CreateUIObject("Waiting", canvas.get());
  waiting->AddComponent<eng::Image>();
  waiting->AddComponent<eng::Button>().interactable = false;
  auto ready = eng::CreateUIObject("Ready", canvas.get());
  ready->AddComponent<eng::Button>();
  engine.step(1 / 60.f);

  eng::Button::answerRefusedPress = nullptr;  // as a game that does not answer
  RefusedTapPromise promise;
  auto pressOn = [&](eng::GameObject& button) {
    promise.pressed(&button);
    button.GetComponent<eng::Button>()->OnPointerDown(eng::PointerEvent{{540, 960}, {}, {}});
    engine.step(1 / 60.f);
    return promise.check(engine);
  };
  const auto broken = pressOn(*waiting);
  ASSERT_TRUE(broken.has_value());
  EXPECT_NE(broken->find("'Waiting'"), std::string::npos) << *broken;

  eng::Button::answerRefusedPress = [](eng::Button& button) { Larkspur::RefusedTap::Answer(button.gameObject()); };
  EXPECT_EQ(pressOn(*waiting), std::nullopt);
  EXPECT_EQ(pressOn(*ready), std::nullopt);
  eng::Button::answerRefusedPress = nullptr;
}

}  // namespace
