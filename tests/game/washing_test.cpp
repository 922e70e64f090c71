/*
 * Drives the whole washing scene with a scripted pointer, one simulated frame at a time, and
 * checks what the player would see. Each test opens the scene. Those that wash first tap the water
 * on, since the handle takes no touches until the basin is full, then press on the handle and drag
 * in circles to fill a progress bar. A full bar locks the handle and leads on to cooking. The food
 * pieces in the basin come from a stored list of counts, so that list has to be written before the
 * scene opens.
 */
#include <gtest/gtest.h>

#include "kitchen_scene_test_support.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analytics/analytics_events.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "kitchen/washing_handle.h"
#include "kitchen/washing_item_spawner.h"
#include "platform/analytics_client.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_sounds.h"
#include "scenes/washing_setup.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/sound_manager.h"
#include "ui/ui_controller.h"
#include "unlocks/food_table.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using kitchen_test::kFrame;

// The washing scene as the game builds it, opened from a scene list shaped like the game's.
struct WashingTest : kitchen_test::KitchenSceneTest {
  // The scene name also appears in the analytics events, as in "3_Wash Scene Started", so renaming
  // it here changes what the completion test has to expect.
  WashingTest() : KitchenSceneTest("3_Wash Scene", scenes::buildWashScene) {}

  // Both lookups work while the object is inactive: the bar is read before the tap has shown it. A
  // missing component is dereferenced here, which ends the run instead of failing one expectation.
  WashingHandle& handle() { return *object("RotatorObject").GetComponent<WashingHandle>(); }
  eng::Slider& bar() { return *object("Bar").GetComponent<eng::Slider>(); }

  // A point on a circle about the handle's centre, `radius` world units out.
  Vec2 onCircle(float degrees, float radius = 1.2f) {
    // The centre is read again for each point, so RotatorObject must still exist: pointer calls
    // belong before the scene change. With radius 1.2, 0 degrees lies 1.2 units to the right of
    // the centre and 90 degrees 1.2 above it.
    const eng::Vec3 c = object("RotatorObject").position();
    const float r = degrees * std::numbers::pi_v<float> / 180;
    return screenOf(eng::Vec3{c.x + radius * std::cos(r), c.y + radius * std::sin(r), 0});
  }
  // Drags round the handle for `seconds`, `degreesPerFrame` a frame (negative: clockwise).
  float circle(float seconds, float degreesPerFrame, float from = 0) {
    float angle = from;
    // Rounding keeps the frame count right when the division lands just below a whole number;
    // plain truncation would lose a frame.
    for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) {
      angle += degreesPerFrame;
      engine.input().pointerMove(onCircle(angle));
      engine.step(kFrame);
    }
    // The last pointer angle goes back to the caller, who passes it to the next drag or to the
    // release. Starting again from 0 would make the pointer jump and count as an extra turn.
    return angle;
  }
  // Leaves the handle ready for use. The first test finds it still disabled 1.0 second after the
  // tap and enabled after 2.3, so 2.4 leaves a small margin.
  void fillBasin() {
    tap(object("Tap"));
    run(2.4f);
  }
};

TEST_F(WashingTest, TheTapFillsTheBasinAndThenWakesTheHandle) {
  open();
  auto& handleArea = *object("RotatorObject").GetComponent<eng::TouchArea>();
  EXPECT_FALSE(handleArea.enabled());
  EXPECT_FALSE(bar().gameObject().activeSelf());

  tap(object("Tap"));
  EXPECT_FALSE(object("TapObjcet").activeSelf());
  EXPECT_FALSE(object("Tap").GetComponent<eng::TouchArea>()->enabled());
  run(1.0f);
  EXPECT_FALSE(handleArea.enabled()) << "the water is still running";
  EXPECT_GT(object("WatertappLayer").localScale().y, 0.99f);
  run(1.3f);
  EXPECT_TRUE(handleArea.enabled());
  EXPECT_TRUE(bar().gameObject().activeSelf());
  EXPECT_TRUE(object("Roatator").activeSelf());
  // The basin layer has reached full size, while the stream from the tap has shrunk back to
  // nothing.
  EXPECT_FLOAT_EQ(object("WaterLayer").localScale().x, 1);
  EXPECT_NEAR(object("WatertappLayer").localScale().y, 0, 1e-4f);
  EXPECT_NEAR(object("Handles").localEulerAngles().z, 0, 1e-4f);
}

// The gesture as a child makes it: press on the scrubber, go round, rest, let go.
TEST_F(WashingTest, TheBarFillsOnlyWhileTheHandleTurnsUnderThePointer) {
  open();
  fillBasin();
  // The press comes at angle 0, where the drag below starts, so the first move is one ordinary
  // step of 6 degrees.
  engine.input().pointerDown(onCircle(0));
  engine.step(kFrame);
  EXPECT_FALSE(object("Roatator").activeSelf());

  float angle = circle(1.0f, 6);  // counter-clockwise
  const float afterTurning = bar().value();
  EXPECT_NEAR(afterTurning, 25, 2.5f) << "BarSpeed 25 a second of turning";
  EXPECT_GT(object("RotatorObject").eulerAngles().z, 300) << "the handle follows the pointer";
  EXPECT_TRUE(handle().Draging);
  EXPECT_TRUE(engine.FindObjectOfType<Larkspur::SoundManager>()->Sounds[36]->isPlaying());

  run(0.5f);  // held still on the handle
  EXPECT_NEAR(bar().value(), afterTurning, 0.5f);
  EXPECT_FALSE(handle().Draging);

  angle = circle(0.5f, -6, angle);  // the other way round fills it too
  const float beforeRelease = bar().value();
  // Half a second at 25 a second would add 12.5. Asking for more than 10 leaves room for the turn
  // to get going again after the rest.
  EXPECT_GT(beforeRelease, afterTurning + 10);
  engine.input().pointerUp(onCircle(angle));
  engine.step(kFrame);
  run(0.5f);
  EXPECT_NEAR(bar().value(), beforeRelease, 0.5f) << "release stops the bar although the turn still decays";
  EXPECT_TRUE(object("Roatator").activeSelf());
  run(0.3f);
  EXPECT_FALSE(engine.FindObjectOfType<Larkspur::SoundManager>()->Sounds[36]->isPlaying())
      << "the scrubbing sound fades out and stops";
}

TEST_F(WashingTest, TinyTurnsDoNotCount) {
  open();
  fillBasin();
  engine.input().pointerDown(onCircle(0));
  engine.step(kFrame);
  // The drag lasts as long as the one that brings the bar to about 25, so the exact 0 must come
  // from the size of the steps and not from a lack of time.
  circle(1.0f, 0.005f);  // 0.005 degrees a frame
  EXPECT_FLOAT_EQ(bar().value(), 0);
}

TEST_F(WashingTest, AFullBarLocksTheHandleAndGoesOnToCooking) {
  open();
  EXPECT_TRUE(engine.FindObjectOfType<Larkspur::SoundManager>()->Sounds[36]->loop);
  fillBasin();
  engine.input().pointerDown(onCircle(0));
  engine.step(kFrame);
  // 4.2 seconds at about 25 a second makes 105, enough to fill the bar with a little to spare.
  float angle = circle(4.2f, -8);
  EXPECT_FALSE(bar().gameObject().activeSelf());
  EXPECT_FALSE(handle().AllowToRoate);
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"3_Wash Scene Started", "3_Wash Scene Completed"}));

  angle = circle(0.2f, -8, angle);  // turning on changes nothing
  engine.input().pointerUp(onCircle(angle));
  run(0.6f);
  // Cooking is not entered directly: scene "#1" becomes active first, and LoadingRequest holds the
  // name of the scene to go to.
  EXPECT_EQ(engine.activeSceneName(), "#1");
  EXPECT_EQ(LoadingRequest::SceneName, "4_Cook");
  EXPECT_EQ(analytics.events.size(), 2u) << "the scene change starts once";
}

TEST_F(WashingTest, TouchesWhilePausedAreIgnored) {
  open();
  GameManager::Pause = true;
  tap(object("Tap"));
  run(2.4f);
  EXPECT_TRUE(object("TapObjcet").activeSelf());
  EXPECT_TRUE(object("Tap").GetComponent<eng::TouchArea>()->enabled());

  // The second half fills the basin unpaused, so that the pause alone can keep the bar at 0.
  GameManager::Pause = false;
  fillBasin();
  GameManager::Pause = true;
  engine.input().pointerDown(onCircle(0));
  engine.step(kFrame);
  circle(1.0f, 6);
  EXPECT_FLOAT_EQ(bar().value(), 0);
}

TEST_F(WashingTest, PiecesDropInOneByOneInDrawingOrder) {
  // One piece of food 0, none of food 1 and two of food 2 make three pieces, with the sprites
  // food_0, food_2 and food_2.
  PlayerPrefs::SetIntList("TotalfoodHold", {1, 0, 2});
  open();
  auto pieces = [&] { return object("WashedFoods").children(); };
  std::vector<int> orders;
  std::vector<double> appeared;
  for (int frame = 0; frame < 30; ++frame) {
    // New children are noted before the next step, so each time belongs to the frame in which the
    // piece appeared. Times fall on whole frames, hence the tolerance of one frame on the 0.05
    // second gaps.
    for (std::size_t i = orders.size(); i < pieces().size(); ++i) {
      orders.push_back(pieces()[i]->GetComponent<eng::SpriteRenderer>()->sortingOrder);
      appeared.push_back(engine.time().time);
    }
    engine.step(kFrame);
  }
  EXPECT_EQ(orders, (std::vector<int>{2, 3, 4}));
  ASSERT_EQ(appeared.size(), 3u);
  EXPECT_NEAR(appeared[1] - appeared[0], 0.05, kFrame);
  EXPECT_NEAR(appeared[2] - appeared[1], 0.05, kFrame);
  ASSERT_EQ(pieces().size(), 3u);
  EXPECT_EQ(pieces()[0]->GetComponent<eng::SpriteRenderer>()->sprite, "food_0");
  EXPECT_EQ(pieces()[2]->GetComponent<eng::SpriteRenderer>()->sprite, "food_2");
  auto& spawner = *engine.FindObjectOfType<ItemSpawner>();
  for (auto& piece : pieces()) {
    EXPECT_GE(piece->position().x, spawner.MinX);
    EXPECT_LE(piece->position().y, spawner.MaxY);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(WashingTest, CountsBeyondTheFoodKindsAreSkippedWithOneLine) {
  std::vector<int> counts(content::kFoodCount + 2, 0);
  // Only this piece is of a known kind. The two entries past the end ask for three more, yet a
  // single error line has to cover them all.
  counts[1] = 1;
  counts[content::kFoodCount] = 2;  // no such food
  counts[content::kFoodCount + 1] = 1;
  PlayerPrefs::SetIntList("TotalfoodHold", counts);
  open();
  run(0.5f);
  EXPECT_EQ(object("WashedFoods").children().size(), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("TotalfoodHold"), std::string::npos);
}

TEST_F(WashingTest, AnEmptyBasinStillWashes) {
  // No counts are stored here, so the basin has no pieces, and washing must still run through to
  // the locked handle.
  open();
  run(0.3f);
  EXPECT_TRUE(object("WashedFoods").children().empty());
  fillBasin();
  engine.input().pointerDown(onCircle(0));
  engine.step(kFrame);
  circle(4.2f, 8);
  EXPECT_FALSE(handle().AllowToRoate);
}

}  // namespace
