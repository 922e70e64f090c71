#include <gtest/gtest.h>

#include <string>

#include "app/refused_tap_promise.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_sounds.h"
#include "serving/eating_controller.h"
#include "toolkit/game_manager.h"
#include "toolkit/refused_tap.h"
#include "game_sound_clips.h"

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

// The plate's pieces are refused for the scene's first second as while the customer chews, and
// answered the same way: a press on one then keeps the promise, as does a later one that feeds it.
TEST(RefusedTapPromise, APieceTappedBeforeTheFirstBiteIsAnswered) {
  GameSoundClips clips(0.5f);
  MemoryPreferenceStore store;
  PlayerPrefs::Use(&store);
  GameManager::Pause = false;
  PlayerPrefs::SetIntList("TotalfoodHold", {2, 0, 1});
  PlayerPrefs::SetString("gender", "male");
  eng::Engine engine;
  engine.registerScene("6_Eating Scene", [] { scenes::buildEatingScene(); });
  engine.LoadSceneNow(0);
  engine.step(1 / 60.f);

  RefusedTapPromise promise;
  auto pressOnAPiece = [&] {
    auto& eating = *engine.FindObjectOfType<EatingController>();
    eng::GameObject& piece = *eating.FoodHolder->children().front();
    promise.pressed(&piece);
    engine.input().pointerDown(eng::Camera::main()->WorldToScreenPoint(piece.position()));
    engine.step(1 / 60.f);
    engine.input().pointerUp({});
    return promise.check(engine);
  };
  EXPECT_EQ(pressOnAPiece(), std::nullopt) << "in the scene's first second";
  for (int frame = 0; frame < 66; ++frame) engine.step(1 / 60.f);
  EXPECT_EQ(pressOnAPiece(), std::nullopt) << "a piece fed";
  PlayerPrefs::Use(nullptr);
}

}  // namespace
