/*
 * Tests small interface widgets one at a time: a touch button, a toggle group and three components
 * that animate rotation, scale and alpha. Each test builds the objects it needs by hand and steps
 * the engine frame by frame, so positions, colours and times can be worked out in advance. The
 * button is driven through the pointer and the camera, the toggle group by direct calls. The
 * animated widgets are also checked against a stopped game clock or against real time, since their
 * settings choose which of the two they follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "toolkit/game_manager.h"
#include "toolkit/toolkit_test_support.h"
#include "ui/custom_button.h"
#include "ui/custum_toggle_button.h"
#include "ui/ui_fader_image.h"
#include "ui/ui_rotator.h"
#include "ui/ui_scale.h"

namespace {

using eng::GameObject;
using eng::Vec3;

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

struct WidgetsTest : ToolkitTest {
  WidgetsTest() {
    PlayerPrefs::Use(&store);
    // Pointer tests need a main camera to turn world points into screen points. Half its view
    // height is 9.6 units, so the points they press at heights of 3 lie well inside it.
    auto camera = GameObject::Create("Main Camera");
    camera->setPosition({0, 0, -10});
    camera->AddComponent<eng::Camera>().orthographicSize = 9.6f;
  }

  MemoryPreferenceStore store;
};

// ---- CustomButton ----

struct CustomButtonTest : WidgetsTest {
  CustomButtonTest() {
    auto object = GameObject::Create("Btn");
    object->setPosition({2, 3, 0});
    object->AddComponent<eng::SpriteRenderer>();
    area = &object->AddComponent<eng::TouchArea>();
    // Centred on (2, 3), the box covers x from 1.5 to 2.5 and y from 2.5 to 3.5. A press at (4, 3)
    // therefore misses it.
    area->size = {1, 1};
    button = &object->AddComponent<CustomButton>();
    button->ClickEvent.AddListener([this] { ++clicks; });
    // The fixture does not set Spr, yet tint() reads it, so the button has to find the sprite
    // renderer by itself, with this frame to start up in.
    engine.step(kFrame);
  }
  eng::Vec2 screenOf(eng::Vec2 world) { return eng::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}); }
  // The position and the press are only queued for the engine; the step after them lets the button
  // react before the test looks.
  void press(eng::Vec2 world = {2, 3}) {
    engine.input().pointerDown(screenOf(world));
    engine.step(kFrame);
  }
  void release(eng::Vec2 world = {2, 3}) {
    engine.input().pointerUp(screenOf(world));
    engine.step(kFrame);
  }
  eng::Color tint() const { return button->Spr->color; }

  eng::TouchArea* area = nullptr;
  CustomButton* button = nullptr;
  int clicks = 0;
};

TEST_F(CustomButtonTest, FiresOnThePressWithAGreyTint) {
  press();
  // The click is counted before the release, and the count must still be 1 after it, so the
  // release adds none.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tint(), kGrey);
  release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tint(), kWhite);
  press({4, 3});  // beside the box
  release({4, 3});
  EXPECT_EQ(clicks, 1);
}

TEST_F(CustomButtonTest, IgnoresTapsWhilePausedAndKeepsItsTint) {
  press();
  // The pause falls between press and release. The button misses that release and so stays grey,
  // and a complete tap during the pause does not change that either.
  GameManager::Pause = true;
  release();
  EXPECT_EQ(tint(), kGrey);
  press();
  release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tint(), kGrey);
}

TEST_F(CustomButtonTest, CallActionIsOneShotUntilShownAgain) {
  int actions = 0;
  button->action = [&actions] { ++actions; };
  button->ClickEvent.AddListener([this] { button->CallAction(); });
  press();
  release();
  press();
  release();
  EXPECT_EQ(actions, 1);
  // The second press did not even reach the counting listener: after CallAction() the button
  // ignores presses altogether. Hiding and showing it makes it ready again, with the same action
  // still set.
  EXPECT_EQ(clicks, 1);
  button->gameObject().SetActive(false);
  button->gameObject().SetActive(true);
  press();
  release();
  EXPECT_EQ(actions, 2);
}

TEST_F(CustomButtonTest, NeedsABoxAndMayKeepItsColour) {
  button->IsNotColorChangeAble = true;
  press();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tint(), kWhite);
  release();
  // With the tint switched off the box still clicks. Changing the shape to a circle is what stops
  // the button from reacting, so the count stays at 1.
  area->shape = eng::TouchArea::Shape::Circle;
  press();
  release();
  EXPECT_EQ(clicks, 1);
}

// ---- CustumToggleButton ----

TEST_F(WidgetsTest, ToggleGroupColoursTheChosenButtonAndStoresItsLabel) {
  auto canvas = eng::CreateUIObject("Canvas", nullptr);
  canvas->AddComponent<eng::Canvas>();
  auto& group = canvas->AddComponent<CustumToggleButton>();
  const std::vector<std::string> labels = {"Ann", "Bo", "Cy"};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto object = eng::CreateUIObject("Toggle" + std::to_string(i), canvas.get());
    // This colour is neither the white of an unselected button nor the black of the chosen one, so
    // the check after the first frame shows that the group really repainted it.
    object->AddComponent<eng::Image>().color = {0.3f, 0.6f, 0.9f, 1};
    auto& button = object->AddComponent<eng::Button>();
    eng::CreateUIObject("Label", object.get())->AddComponent<eng::Label>().text = labels[i];
    // The name is left empty for the group to fill in from the label's text. The numbers start at
    // 10 so that they cannot be mistaken for the index: index 2 has number 12.
    group.ToggleButtons.push_back({eng::Ref<eng::Button>(&button), "", static_cast<int>(10 + i)});
  }
  engine.step(kFrame);
  auto colour = [&](std::size_t i) { return group.ToggleButtons[i].button->gameObject().GetComponent<eng::Image>()->color; };
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(colour(i), kWhite);
    EXPECT_EQ(group.ToggleButtons[i].Name, labels[i]);
  }

  group.CLickToggle(2);
  EXPECT_EQ(colour(0), kWhite);
  EXPECT_EQ(colour(1), kWhite);
  EXPECT_EQ(colour(2), (eng::Color{0, 0, 0, 1}));
  EXPECT_EQ(group.SelectedCandiate_Name, "Cy");
  EXPECT_EQ(group.SelectedCandiate_No, 12);
  // The key ends in the value of Candicate, which is 1 unless it is set. With 3 the next choice
  // goes to its own key and the first one is kept.
  EXPECT_EQ(PlayerPrefs::GetString("CandiacateName1"), "Cy");

  group.Candicate = 3;
  group.CLickToggle(0);
  EXPECT_EQ(colour(0), (eng::Color{0, 0, 0, 1}));
  EXPECT_EQ(colour(2), kWhite);
  EXPECT_EQ(PlayerPrefs::GetString("CandiacateName3"), "Ann");
  EXPECT_EQ(PlayerPrefs::GetString("CandiacateName1"), "Cy");
}

// ---- Tween widgets ----

TEST_F(WidgetsTest, RotatorTurnsWithoutEnd) {
  struct Case {
    const char* name;
    bool loop, unscaled, local;
    float timeScale;
    float worldZAfter;  // after 2.5 s
  };
  // The parent is turned by 30 degrees. A local turn aims at local 1 degree, a world turn at
  // world 1 degree (a 29-degree leg, turned at 1 degree per second).
  const std::vector<Case> cases = {
      {"default keeps turning", false, false, true, 1, 30 + 2.5f},
      {"yoyo swings back", true, false, true, 1, 30 + 0.5f},
      {"world space", false, false, false, 1, 30 - 2.5f},
      {"game time stopped", false, false, true, 0, 30},
      {"real time ignores the stop", false, true, true, 0, 30 + 2.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = GameObject::Create("Parent");
    parent->setLocalEulerAngles({0, 0, 30});
    auto object = GameObject::Create("Rotating", parent.get());
    auto& rotator = object->AddComponent<UI_Rotator>();
    rotator.Loop = c.loop;
    rotator.UnscaleTime = c.unscaled;
    rotator.Local = c.local;
    engine.time().timeScale = c.timeScale;
    run(2.5f);
    EXPECT_NEAR(object->eulerAngles().z, c.worldZAfter, 0.05f);
    // The clock is set going again before the next case, since two of the cases stop it.
    engine.time().timeScale = 1;
    eng::Destroy(parent.get());
    engine.step(kFrame);
  }
}

TEST_F(WidgetsTest, ScalePulsesBetweenItsStartAndTheTarget) {
  auto object = GameObject::Create("Pulsing");
  object->AddComponent<UI_Scale>();
  // One leg is the distance from (1, 1, 1) to (1.1, 1.1, 1.1) at 1 per second.
  const double leg = std::sqrt(3 * 0.1 * 0.1);
  const double start = engine.time().time;
  // Stops on the frame nearest to the target. Times are measured from one common start, so
  // rounding errors do not add up from call to call.
  auto runTo = [&](double t) {
    while (engine.time().time - start < t - kFrame / 2) engine.step(kFrame);
  };
  runTo(leg / 2);
  EXPECT_NEAR(object->localScale().x, 1.05f, 0.012f);
  runTo(leg);
  EXPECT_NEAR(object->localScale().x, 1.1f, 0.012f);
  runTo(2 * leg);
  EXPECT_NEAR(object->localScale().x, 1, 0.012f);
  // Both start outside the range of the pulse, so the first frame replaces them. The limits found
  // must touch 1 and 1.1 without going past them.
  float low = 2, high = 0;
  for (int frame = 0; frame < 120; ++frame) {
    engine.step(kFrame);
    low = std::min(low, object->localScale().x);
    high = std::max(high, object->localScale().x);
  }
  EXPECT_NEAR(low, 1, 0.01f);
  EXPECT_NEAR(high, 1.1f, 0.01f);

  engine.time().timeScale = 0;  // game time by default
  const Vec3 held = object->localScale();
  run(0.5f);
  EXPECT_EQ(object->localScale(), held);
}

// Speed is 0.5 in each case but means two things. On real time it is alpha per second, so going
// from 0 to 1 takes 1 / 0.5 = 2 seconds. On game time it is the duration itself, 0.5 seconds.
TEST_F(WidgetsTest, FaderUsesRatesOnRealTimeAndDurationsOnGameTime) {
  struct Case {
    const char* name;
    bool unscaled, loop, useImage;
    double reachesAt;   // seconds to the target alpha
    bool comesBack;     // loops back towards 0
  };
  const std::vector<Case> cases = {
      {"real time once", true, false, true, 2.0, false},   // 0.5 alpha per second from 0 to 1
      {"real time loop", true, true, false, 2.0, true},
      {"game time once", false, false, false, 0.5, false},  // 0.5 seconds
      {"game time loop", false, true, true, 0.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto canvas = eng::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    auto& image = eng::CreateUIObject("Image", canvas.get())->AddComponent<eng::Image>();
    image.color.a = 0;
    auto& sprite = GameObject::Create("Sprite")->AddComponent<eng::SpriteRenderer>();
    sprite.color.a = 0;
    auto& fader = canvas->AddComponent<UI_FaderImage>();
    fader.Speed = 0.5f;
    fader.UnscaleTime = c.unscaled;
    fader.Loop = c.loop;
    fader.UseImage = c.useImage;
    // Both targets are always connected, so UseImage alone decides which of them fades.
    fader.image = eng::Ref<eng::Image>(&image);
    fader.spriteimage = eng::Ref<eng::SpriteRenderer>(&sprite);
    int ends = 0;
    fader.EventAtEnd.AddListener([&ends] { ++ends; });
    // Bound by reference to follow the live colour, and valid only until the objects are destroyed
    // at the end of the case.
    float& alpha = c.useImage ? image.color.a : sprite.color.a;
    // Waits for 0.99 because a looping fade may turn back between two frames without ever showing
    // exactly 1. At 0.5 a second this is only 0.02 seconds early.
    const double reached = secondsUntil([&] { return alpha >= 0.99f; });
    EXPECT_NEAR(reached, c.reachesAt, 0.05);
    // Half of the fade time further on, a looping fade is halfway back at 0.5 and has raised no
    // end event. A single fade stays at 1 and has raised it once.
    run(static_cast<float>(c.reachesAt / 2));
    if (c.comesBack) {
      EXPECT_NEAR(alpha, 0.5f, 0.05f);
      EXPECT_EQ(ends, 0);
    } else {
      EXPECT_FLOAT_EQ(alpha, 1);
      EXPECT_EQ(ends, 1);
    }
    eng::Destroy(canvas.get());
    // The image goes with its canvas, but the sprite is an object of its own and has to be removed
    // separately.
    eng::Destroy(&sprite.gameObject());
    engine.step(kFrame);
  }
}

}  // namespace
