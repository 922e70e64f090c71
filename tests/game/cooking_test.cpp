/*
 * Plays the cooking scene with simulated touches and frame steps, in the order a player meets it.
 * Tapping the knob brings the oil bottle, holding the bottle until the pan is full swaps it for
 * the spice bottle, and three shakes or the tick button bring the tray. The last piece dropped in
 * the pan starts the timer, after which the delivery button appears. Fixture helpers carry a test
 * to the step it needs, and results are read from positions, sounds, preferences and recorded
 * analytics.
 */
#include <gtest/gtest.h>

#include "kitchen_scene_test_support.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "kitchen/cooking_controller.h"
#include "kitchen/cooking_item_spawner_rec.h"
#include "platform/analytics_client.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/cooking_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_sounds.h"
#include "scenes/washing_setup.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/sound_manager.h"
#include "ui/hold_hint.h"
#include "ui/ui_controller.h"
#include "unlocks/food_table.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using kitchen_test::kFrame;

// The cooking scene as the game builds it, opened from a scene list shaped like the game's.
struct CookingTest : kitchen_test::KitchenSceneTest {
  CookingTest() : KitchenSceneTest("4_Cook", scenes::buildCookScene) {
    // Pieces per food kind: one of the first, none of the second and two of the third, so the tray
    // holds 1 + 0 + 2 = 3. Tests that need other amounts write the list before open.
    PlayerPrefs::SetIntList("TotalfoodHold", {1, 0, 2});
    PlayerPrefs::SetInt("SpiceLevel", 1);
  }

  // Dereferences the lookup directly, so the scene must be open first.
  CookingController& cook() { return *engine.FindObjectOfType<CookingController>(); }
  // The oil level is the layer's horizontal scale, and 1 is a full pan.
  float panOil() { return object("OilLayerInPan").localScale().x; }
  // The index is a position in the sound manager's list. The tests rely on 34 starting with the
  // knob, 10 falling silent when the oil bottle is let go, 29 for frying and 20 for the timer.
  eng::AudioSource& sound(int i) { return *engine.FindObjectOfType<Larkspur::SoundManager>()->Sounds[i]; }

  void hold(GameObject& o, float seconds) {
    engine.input().pointerDown(screenOf(o));
    run(seconds);
    // The screen position is worked out again after the run, so the release follows an object that
    // moved while held. The step after it lets the scene handle the release before the test goes
    // on.
    engine.input().pointerUp(screenOf(o));
    engine.step(kFrame);
  }
  void lightAndPour() {
    tap(object("Btn"));
    run(0.7f);
    // Long enough to fill an empty pan in one go: 0.42 s of tilt and stream plus at most 1.7 s of
    // pouring is 2.12 s.
    hold(object("Glass Bottle Oil"), 2.2f);
    run(1.0f);  // the bottles change places
  }
  void shake() {
    tap(object("Spiece Bottle"));
    // Lets the shake finish, so that the next tap counts as a new one.
    run(0.7f);
  }
  // Taps every piece on the tray, in row order.
  void dropAll() {
    std::vector<GameObject*> pieces;
    for (auto& child : object("Tray").children())
      if (child->tag == "food") pieces.push_back(child.get());
    for (auto* piece : pieces) {
      tap(*piece);
      run(0.1f);
    }
  }
  bool timerRunning() { return sound(20).isPlaying(); }

};

TEST_F(CookingTest, OnlyTheKnobWaitsForATouchAtFirst) {
  open();
  EXPECT_FALSE(object("Glass Bottle Oil").GetComponent<eng::TouchArea>()->enabled());
  EXPECT_FALSE(object("Spiece Bottle").GetComponent<eng::TouchArea>()->enabled());
  for (int loop : {10, 20, 29, 34}) EXPECT_TRUE(sound(loop).loop) << loop;

  // Taps out of turn must leave no trace: no shake counted and no object picked up.
  tap(object("Spiece Bottle"));
  tap(object("Glass Bottle Oil"));
  EXPECT_EQ(cook().SpieceCounter, 0);
  EXPECT_FALSE(cook().HitObject);

  tap(object("Btn"));
  EXPECT_TRUE(sound(34).isPlaying());
  EXPECT_TRUE(object("particlesFire").GetComponent<eng::ParticleSystem>()->isPlaying());
  run(0.7f);
  EXPECT_NEAR(object("Glass Bottle Oil").position().x, -1.24f, 1e-3f);
  EXPECT_TRUE(object("Glass Bottle Oil").GetComponent<eng::TouchArea>()->enabled());
}

// The oil is a hold: let go half way, and the next press goes on from there.
// The bottle pours only while held, and its hand shows that: it presses onto the bottle and
// stays pressed, its ring growing, for a second and more before it lifts; a tap hint would bob.
TEST_F(CookingTest, TheOilBottlesHandPressesAndStays) {
  open();
  tap(object("Btn"));
  auto& hand = *object("Glass Bottle Oil").children().front();
  auto& ring = object("Glass Bottle Oil Hint Ring");
  // The hand's resting place, from which the press offset and the later lift are both measured.
  const eng::Vec3 rest = hand.localPosition();
  const auto& hint = *hand.GetComponent<HoldHint>();
  const Vec2 press = hint.press;
  const float cycle = hint.pressSeconds + hint.holdSeconds + hint.liftSeconds + hint.restSeconds;
  float pressedFor = 0, longest = 0, ringBefore = 0;
  bool grew = true, liftedAfter = false;
  for (int frame = 0; frame < static_cast<int>(cycle / kFrame) - 2; ++frame) {  // one round, ending at rest
    engine.step(kFrame);
    const bool pressed = std::abs(hand.localPosition().y - (rest.y + press.y)) < 1e-4f;
    // Any frame away from the full press resets the count, so longest is one unbroken press and
    // not a sum of short ones.
    pressedFor = pressed ? pressedFor + kFrame : 0;
    longest = std::max(longest, pressedFor);
    // Counts only after a press of more than a second, because the hand also stands at its rest
    // height before the first press.
    liftedAfter = liftedAfter || (longest > 1 && std::abs(hand.localPosition().y - rest.y) < 1e-4f);
    if (pressed && ring.activeSelf()) {
      grew = grew && ring.localScale().x >= ringBefore;
      ringBefore = ring.localScale().x;
    }
  }
  EXPECT_GT(longest, 1.0f);
  EXPECT_TRUE(grew);
  EXPECT_TRUE(liftedAfter);
  EXPECT_FALSE(ring.activeSelf()) << "no ring while the hand is up";
}

TEST_F(CookingTest, TheOilPourResumesFromAPartialLevel) {
  open();
  tap(object("Btn"));
  run(0.7f);
  auto& bottle = object("Glass Bottle Oil");
  const float empty = panOil();
  hold(bottle, 0.3f + 0.12f + 0.5f);  // tilt, stream, half a second of pouring
  const float partial = panOil();
  EXPECT_GT(partial, empty + 0.1f);
  EXPECT_LT(partial, 0.9f);
  EXPECT_FALSE(sound(10).isPlaying());
  run(0.5f);
  EXPECT_FLOAT_EQ(panOil(), partial) << "the pan keeps its oil";
  EXPECT_NEAR(bottle.localEulerAngles().z, 0, 1e-3f);
  EXPECT_TRUE(bottle.children().front()->activeSelf()) << "the hint is back";
  // A bottle let go half way stays the picked object; it is released only when the pan is full.
  EXPECT_EQ(cook().HitObject, &bottle);

  // Again: tilt and stream take 0.42 s, then the pan fills over 1.7 - s.
  engine.input().pointerDown(screenOf(bottle));
  // Stops 0.1 s short of full, and the next run passes full by 0.1 s. From a level of 0.6, pouring
  // still needs 1.1 s, so this runs 0.42 + 1.1 - 0.1 = 1.42 s.
  run(0.42f + (1.7f - partial) - 0.1f);
  EXPECT_LT(panOil(), 1);
  run(0.2f);
  EXPECT_FLOAT_EQ(panOil(), 1);
  // Checked while the finger is still down: a full pan ends the pour without waiting for the
  // release.
  EXPECT_FALSE(cook().HitObject);
  engine.input().pointerUp(screenOf(bottle));
  run(1.0f);
  EXPECT_NEAR(object("Spiece Bottle").position().x, 2.11f, 1e-3f);
  EXPECT_LT(bottle.position().x, -10);
  EXPECT_TRUE(object("Spiece Bottle").GetComponent<eng::TouchArea>()->enabled());
}

TEST_F(CookingTest, SpieceOkFollowsEveryShake) {
  struct Case {
    int spiceLevel;
    // The flag is 1 only while the number of shakes equals the level. At level 2 the first shake
    // gives 0, the second 1, and the third 0 again because it is one too many.
    std::vector<int> afterEachShake;
  };
  for (const Case& c : {Case{1, {1, 0, 0}}, Case{2, {0, 1, 0}}, Case{3, {0, 0, 1}}}) {
    PlayerPrefs::SetInt("SpiceLevel", c.spiceLevel);
    // A value found in none of the expected lists, so a shake that failed to write the flag would
    // show up.
    PlayerPrefs::SetInt("SpieceOk", 7);
    open();
    lightAndPour();
    std::vector<int> seen;
    for (int n = 0; n < 3; ++n) {
      shake();
      seen.push_back(PlayerPrefs::GetInt("SpieceOk"));
    }
    EXPECT_EQ(seen, c.afterEachShake) << "SpiceLevel " << c.spiceLevel;
    EXPECT_FLOAT_EQ(cook().SpiceBar->value(), 3);
    // The third shake ended the spice step: the bottle went, the tray came.
    run(0.6f);
    EXPECT_GT(object("Spiece Bottle").position().x, 10);
    EXPECT_NEAR(object("Tray").localPosition().x, 0.05f, 1e-3f);
    // A fourth tap, after the step has closed, must not raise the counter.
    tap(object("Spiece Bottle"));
    EXPECT_EQ(cook().SpieceCounter, 3) << "at most three shakes";
  }
}

TEST_F(CookingTest, TheTickEndsTheSpicesAfterOneShakeAndTheTimerWaitsForTheLastPiece) {
  open();
  lightAndPour();
  shake();
  EXPECT_EQ(PlayerPrefs::GetInt("SpieceOk"), 1);
  auto& tick = *object("TickBtn").GetComponent<eng::Button>();
  // One shake is enough to bring the tick button into place.
  EXPECT_NEAR(object("TickBtn").GetComponent<eng::RectTransform>()->anchoredPosition().x, 24, 1e-3f);
  tick.Click();
  run(1.0f);
  EXPECT_NEAR(object("Tray").localPosition().x, 0.05f, 1e-3f);
  EXPECT_TRUE(object("Tray").children().front()->activeSelf());
  EXPECT_EQ(ItemSpawnerRec::Instance()->TotalCount, 3);

  // Collected before any tap, because a dropped piece leaves the tray and the list of children
  // changes. The pointers are used again below for pieces already in the pan.
  std::vector<GameObject*> pieces;
  for (auto& child : object("Tray").children())
    if (child->tag == "food") pieces.push_back(child.get());
  ASSERT_EQ(pieces.size(), 3u);
  // Last before first, to show that pieces may be dropped in any order.
  tap(*pieces[2]);
  tap(*pieces[0]);
  run(0.5f);
  EXPECT_FALSE(timerRunning()) << "one piece still on the tray";
  EXPECT_TRUE(sound(29).isPlaying()) << "the pan fries";
  tap(*pieces[0]);  // already in the pan: no second count
  EXPECT_EQ(cook().countFood, 2);
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"4_Cook Started"}));

  tap(*pieces[1]);
  run(0.7f);
  EXPECT_TRUE(timerRunning());
  // Completion is reported as the timer starts, before the cooking time has run and before
  // delivery is pressed.
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"4_Cook Started", "4_Cook Completed"}));
  const auto* pan = &object("Pan");
  for (auto* piece : pieces) {
    // A dropped piece no longer belongs to the tray, so it does not move with it.
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_NEAR(piece->position().y, pan->position().y, 1.5f);
  }
  run(5.0f);  // five seconds of cooking from the moment the timer came in
  EXPECT_FALSE(timerRunning());
  EXPECT_FLOAT_EQ(cook().TimeBar->value(), 7);
  run(0.8f);
  EXPECT_NEAR(object("Btn_Delever").GetComponent<eng::RectTransform>()->anchoredPosition().y, 400, 1e-3f);
  EXPECT_NEAR(object("Btn").localEulerAngles().z, 71.46f, 1e-3f);

  object("Btn_Delever").GetComponent<eng::Button>()->Click();
  run(0.7f);
  EXPECT_EQ(engine.activeSceneName(), "#1");
  // The button opens an in-between scene first; the real destination travels in this static field.
  EXPECT_EQ(LoadingRequest::SceneName, "5_Delivery Scene");
}

TEST_F(CookingTest, ReplayRestartsTheCookingScene) {
  open();
  cook().Rearange();
  run(0.3f);
  // Read part way through the fade, before the scene change that the next run waits for.
  EXPECT_LT(sound(34).volume, 1);
  run(0.4f);
  EXPECT_EQ(LoadingRequest::SceneName, "4_Cook");
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"4_Cook Started", "4_Cook Restarted"}));
}

TEST_F(CookingTest, TouchesWhilePausedAreIgnored) {
  open();
  GameManager::Pause = true;
  tap(object("Btn"));
  run(0.7f);
  EXPECT_TRUE(object("Btn").GetComponent<eng::TouchArea>()->enabled());
  // The knob still accepts touches and the bottle is still far off to the left, so the tap did not
  // start the first step.
  EXPECT_LT(object("Glass Bottle Oil").position().x, -10);
}

TEST_F(CookingTest, CountsBeyondTheFoodKindsAreSkippedWithOneLine) {
  // One entry more than there are kinds: valid indexes end at kFoodCount - 1, so the last entry
  // matches no food.
  std::vector<int> counts(content::kFoodCount + 1, 0);
  counts[0] = 2;
  counts[content::kFoodCount] = 3;  // no such food
  PlayerPrefs::SetIntList("TotalfoodHold", counts);
  open();
  run(0.5f);
  EXPECT_EQ(ItemSpawnerRec::Instance()->TotalCount, 2);
  // One line for the bad entry as a whole, not one for each of its three pieces.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("TotalfoodHold"), std::string::npos);
}

// Nothing to tap on the tray must not leave the child stuck before the timer.
TEST_F(CookingTest, AnEmptyTrayGoesStraightToTheTimer) {
  PlayerPrefs::SetIntList("TotalfoodHold", {});
  open();
  lightAndPour();
  shake();
  // The tick still has to close the spice step; only the wait for a last piece falls away, since
  // no drop can ever start the timer.
  object("TickBtn").GetComponent<eng::Button>()->Click();
  run(1.5f);
  EXPECT_TRUE(timerRunning());
}

}  // namespace
