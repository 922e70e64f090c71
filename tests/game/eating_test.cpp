/*
 * Runs the eating scene frame by frame and checks feeding, the review that follows and the payout.
 * A test stores an order in the preferences, opens the scene, advances time in fixed steps and
 * reads back the controller, the stored values and the logged errors. Flags such as SpieceOk go in
 * before the scene opens, and about one second must pass before pieces are counted or tapped. The
 * review writes the amount due to TotalCashGiven, and claiming or doubling later moves it into
 * TotalCash, so the tests look at both keys to tell an amount owed from an amount paid.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/eating_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_sounds.h"
#include "scenes/ui_controller_setup.h"
#include "serving/eating_controller.h"
#include "toolkit/game_manager.h"
#include "toolkit/refused_tap.h"
#include "toolkit/sound_manager.h"
#include "ui/ui_controller.h"
#include "game_sound_clips.h"
#include "logged_lines.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// The eating scene as the game builds it.
void buildEating() { scenes::buildEatingScene(); }

// The preference pointer, the pause flag and the controller counter are static, so they outlive
// one test. The constructor sets all three, and the destructor detaches the preferences before the
// store they point to is destroyed.
struct EatingTest : ::testing::Test, GameSoundClips, LoggedLines {
  EatingTest() : GameSoundClips(0.5f) {
    PlayerPrefs::Use(&store);
    GameManager::Pause = false;
    UIController::counts = 0;  // the rate-us prompt counts controller starts per process
  }
  ~EatingTest() override {
    PlayerPrefs::Use(nullptr);
  }

  // Stores the order before loading, so the scene starts with it. In foodHold the index is the
  // food kind and the value its number of pieces. The eating scene is registered first and takes
  // index 0; the empty scene after it takes index 1, which the claim test expects to reach.
  void open(std::vector<int> foodHold, const char* gender = "male", std::int32_t price = 150) {
    PlayerPrefs::SetIntList("TotalfoodHold", foodHold);
    PlayerPrefs::SetString("gender", gender);
    PlayerPrefs::SetInt("CurrentOrderPrice", price);
    engine.registerScene("6_Eating Scene", buildEating);
    engine.registerScene("#1", [] {});
    engine.LoadSceneNow(0);
    engine.step(kFrame);
  }
  // Looks the controller up on every call, because each open() builds a new one. It must not be
  // called before a scene is loaded, since the result is dereferenced unchecked.
  EatingController& eating() { return *engine.FindObjectOfType<EatingController>(); }
  eng::AudioSource& sound(int i) { return *engine.FindObjectOfType<Larkspur::SoundManager>()->Sounds[i]; }
  // Rounds to whole frames: 0.3 s is 18 steps and 1.1 s is 66. tap() and click() each add one
  // frame more, which counts in the tests with tight time limits.
  void run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) engine.step(kFrame);
  }
  // Leaves out children already marked destroyed, so an eaten piece is not counted or tapped again
  // while it is still in the holder's list. The pointers hold only until their pieces are eaten,
  // so tests fetch the list anew after feeding.
  std::vector<eng::GameObject*> pieces() {
    std::vector<eng::GameObject*> found;
    for (auto& child : eating().FoodHolder->children())
      if (!child->isDestroyed()) found.push_back(child.get());
    return found;
  }
  // A child's tap: press and release on the piece in one frame.
  void tap(eng::GameObject& piece) {
    const auto screen = eng::Camera::main()->WorldToScreenPoint(piece.position());
    engine.input().pointerDown(screen);
    engine.input().pointerUp(screen);
    engine.step(kFrame);
  }
  // Calls the button's handler directly, without a pointer position. A failed ASSERT_NE leaves
  // only this helper, so the calling test goes on with its own checks.
  void click(const char* name) {
    eng::GameObject* found = engine.Find(name);
    ASSERT_NE(found, nullptr) << name;
    found->GetComponent<eng::Button>()->Click();
    engine.step(kFrame);
  }

  // Declared before the engine, so it is destroyed after the engine and its scene.
  MemoryPreferenceStore store;
  eng::Engine engine;
};

TEST(EatingStars, SpiceAndIngredientsDecideTheStars) {
  struct Case {
    int spieceOk, itemFound, stars;
  };
  // With flags of 0 or 1 the result is one star plus one for each flag set. Another value in
  // either flag drops the result to one star even if the other flag is good: (1, 2) gives 1, not
  // 2.
  for (auto [spice, items, stars] : std::vector<Case>{{1, 1, 3}, {1, 0, 2}, {0, 1, 2}, {0, 0, 1}, {1, 2, 1}, {3, 0, 1}})
    EXPECT_EQ(EatingController::StarsFor(spice, items), stars) << spice << "," << items;
}

TEST_F(EatingTest, OnePieceForEachGatheredPieceAndTheGirlForAGirlsOrder) {
  // Two pieces of kind 0, none of kind 1 and one of kind 2 make the total of 3.
  open({2, 0, 1}, "female");
  run(1.1f);
  EXPECT_EQ(eating().TotalCount, 3);
  EXPECT_FALSE(eating().Charater_1->activeSelf());
  EXPECT_TRUE(eating().Charater_2->activeSelf());
}

TEST_F(EatingTest, AFoodTheSceneHasNoKindForIsSkippedWithOneLine) {
  std::vector<int> hold(14, 0);
  hold[1] = 1;
  // Two pieces of the unknown kind must still give a single log line, so the report is per kind
  // and not per piece. Only the one piece of kind 1 is counted.
  hold[13] = 2;
  open(hold);
  run(1.1f);
  EXPECT_EQ(eating().TotalCount, 1);
  int lines = 0;
  for (auto& line : errors) lines += line.find("TotalfoodHold") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(EatingTest, TapsAreRefusedForTwoPointThreeOneSecondsAfterATapFedPiece) {
  open({3});
  run(1.1f);
  tap(*pieces()[0]);
  EXPECT_FALSE(eating().AllowToEat);
  EXPECT_FALSE(eating().Ind->activeSelf());
  run(0.3f);
  EXPECT_EQ(eating().Count, 1);

  run(1.9f);  // 2.2 s after the tap: still chewing
  // This tap must be lost, not queued: Count is still 1 after another 0.3 s, the time in which an
  // accepted tap raises it.
  tap(*pieces()[0]);
  run(0.3f);
  EXPECT_EQ(eating().Count, 1);

  run(0.1f);  // past 2.31 s
  EXPECT_TRUE(eating().AllowToEat);
  EXPECT_TRUE(eating().Eye_1->activeSelf());
  tap(*pieces()[0]);
  run(0.3f);
  EXPECT_EQ(eating().Count, 2);
}

// A tap while the customer chews is heard: the tapped piece wobbles about its place with the
// soft sound, and nothing else changes; the chewing ends when it would have without it.
TEST_F(EatingTest, ATapWhileTheCustomerChewsWobblesThePieceWithASoftSoundAndChangesNothingElse) {
  open({3});
  run(1.1f);
  tap(*pieces()[0]);
  run(0.6f);
  ASSERT_EQ(pieces().size(), 2u);
  eng::GameObject& waiting = *pieces()[0];
  // Copies taken before the refused tap. The wobble may change the rotation for a while, but
  // position and scale must come back exactly equal.
  const eng::Vec3 position = waiting.position(), scale = waiting.localScale();
  tap(waiting);
  EXPECT_TRUE(sound(Larkspur::RefusedTap::kSound).isPlaying());
  EXPECT_FALSE(sound(27).isPlaying()) << "no bite";
  run(0.1f);
  EXPECT_GT(std::abs(waiting.localEulerAngles().z), 1) << "it wobbles";
  run(0.4f);
  EXPECT_EQ(waiting.localEulerAngles().z, 0);
  EXPECT_EQ(waiting.position(), position);
  EXPECT_EQ(waiting.localScale(), scale);
  EXPECT_TRUE(waiting.GetComponent<eng::TouchArea>()->enabled());
  EXPECT_EQ(eating().Count, 1);
  // The refused piece stays in the controller's list; only the eaten one has left it.
  EXPECT_EQ(eating().tempobj.size(), 2u);
  run(1.1f);  // 2.25 s after the first tap
  // With the single frames of both taps, 134 frames or about 2.23 s have passed since the first
  // tap. Six more make 140, about 2.33 s, which lies past the 2.31 s limit. A refused tap that
  // restarted the wait would fail the next check.
  EXPECT_FALSE(eating().AllowToEat);
  run(0.1f);
  EXPECT_TRUE(eating().AllowToEat);
  tap(waiting);
  run(0.3f);
  EXPECT_EQ(eating().Count, 2);
}

TEST_F(EatingTest, AllAtOnceFeedsTheRestAndTheReviewOpensOnce) {
  // Spice right and no required food found: one star plus one, so the stored review has 2 stars.
  PlayerPrefs::SetInt("SpieceOk", 1);
  PlayerPrefs::SetInt("ItemFound", 0);
  open({2, 2});
  run(1.1f);
  tap(*pieces()[0]);
  run(2.3f);  // the button has slid in by now
  EXPECT_FLOAT_EQ(eating().btnAllOnce->anchoredPosition().y, EatingController::kAllOnceShownY);
  click("btnAllOnce");
  run(0.3f);  // three pieces, 0.12 s apart
  // One piece was fed by the tap and three by the button, so all four are counted.
  EXPECT_EQ(eating().Count, 4);
  EXPECT_FALSE(eating().EatAllOnce->activeSelf());

  run(2.5f);  // the review opens 2.7 s after the last piece
  EXPECT_TRUE(pieces().empty());
  // Three pieces 0.12 s apart put the last at least 0.24 s after the click, so the review is due
  // no sooner than 2.94 s. About 2.82 s have passed here and about 3.12 s at the check after the
  // next run.
  EXPECT_FALSE(GameManager::Pause);
  run(0.3f);
  EXPECT_TRUE(GameManager::Pause);
  EXPECT_EQ(engine.time().timeScale, 0);

  const auto reviews = PlayerPrefs::GetReviewList("listofreview");
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0].stars, 2);
  EXPECT_TRUE(reviews[0].maleOrFemale);
  EXPECT_EQ(reviews[0].message, eating().txMessageReview->text);
  EXPECT_EQ(PlayerPrefs::GetString("NewOrder"), "true");
  EXPECT_EQ(PlayerPrefs::GetInt("AllowProgressBar"), 1);

  // The tip varies, so it is checked by its range and then used to work out the other amounts.
  // With a tip of 20, TotalCashGiven is 170 while TotalCash stays 0 until the player claims.
  const int tip = eating().tipValue;
  EXPECT_GE(tip, 0);
  EXPECT_LE(tip, 49);
  EXPECT_EQ(eating().txPrice->text, "$150");
  EXPECT_EQ(eating().txTip->text, "$" + std::to_string(tip) + " Tip");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCashGiven"), 150 + tip);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);

  run(10);  // nothing fires twice
  EXPECT_EQ(PlayerPrefs::GetReviewList("listofreview").size(), 1u);
}

TEST_F(EatingTest, TheClaimButtonFadesInAfterTheStarsAndClaimingPaysOnce) {
  // A review from an earlier order must survive: the new one is added to the list, making two.
  PlayerPrefs::SetReviewList("listofreview", {{3, "earlier", false}});
  PlayerPrefs::SetInt("SpieceOk", 1);
  PlayerPrefs::SetInt("ItemFound", 1);
  open({});
  run(1 + 2.7f + 0.1f);  // no pieces: the review opens 2.7 s after they were collected
  ASSERT_TRUE(GameManager::Pause);
  EXPECT_EQ(PlayerPrefs::GetReviewList("listofreview").size(), 2u);

  // Three stars: the claim button shows 0.5 + 3 × 0.6 + 2.5 = 4.8 s after the popup.
  run(4.6f);
  // The review opened about 0.1 s before this wait began, so about 4.7 s have passed since the
  // popup here and about 5 s at the next check. The time scale is 0 meanwhile, so the delay has to
  // run on real time.
  EXPECT_FALSE(eating().Btn_Clamit->activeSelf());
  run(0.3f);
  ASSERT_TRUE(eating().Btn_Clamit->activeSelf());
  EXPECT_TRUE(eating().Btn_Doubleit->activeSelf());

  // Read before the claim, as the sum that must arrive in TotalCash once and still be the same
  // after the scene change.
  const int due = PlayerPrefs::GetInt("TotalCashGiven");
  click("Btn_Clamit");
  EXPECT_FALSE(eating().Btn_Clamit->activeSelf());
  EXPECT_TRUE(eating().cashbar->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 1);
  run(0.3f);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), due);
  run(2);
  EXPECT_EQ(engine.activeSceneIndex(), 1);  // the loading screen, on to the main menu
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), due);
}

// A damaged list is kept under a key of its own, once; this order's review and the later ones
// start a new list.
TEST_F(EatingTest, AnUnreadableReviewListIsKeptAsideOnceAndLaterReviewsAreKept) {
  for (const bool storedAsText : {true, false}) {
    SCOPED_TRACE(storedAsText ? "a cut text" : "an integer");
    // Assigning a new store empties it in place, so the second case does not see the first one's
    // list or its kept copy.
    store = MemoryPreferenceStore();
    PlayerPrefs::Use(&store);
    if (storedAsText) PlayerPrefs::SetString("listofreview", "{\"list\":[{\"stars\":3");
    else PlayerPrefs::SetInt("listofreview", 5);
    errors.clear();
    for (int order = 1; order <= 2; ++order) {
      // The last review left Pause set. Without this reset the assertion below would pass before
      // this order's review had opened.
      GameManager::Pause = false;  // as the way back to the main menu leaves it
      engine.time().timeScale = 1;
      open({});
      run(1 + 2.7f + 0.1f);
      ASSERT_TRUE(GameManager::Pause);
      EXPECT_EQ(PlayerPrefs::GetInt("TotalCashGiven"), 150 + eating().tipValue);
      // The damaged value counts as no reviews: the first order gives a list of 1, and the second
      // adds to that list and gives 2.
      EXPECT_EQ(PlayerPrefs::GetReviewList("listofreview").size(), static_cast<std::size_t>(order));
    }
    if (storedAsText) EXPECT_EQ(PlayerPrefs::GetString("listofreview.damaged"), "{\"list\":[{\"stars\":3");
    else EXPECT_EQ(PlayerPrefs::GetInt("listofreview.damaged"), 5);
    // A second kept copy would mean that the second order had taken the new list for damaged too.
    EXPECT_FALSE(PlayerPrefs::HasKey("listofreview.damaged2"));
    const auto aboutTheList = std::count_if(errors.begin(), errors.end(), [](const std::string& line) {
      return line.find("listofreview") != std::string::npos;
    });
    EXPECT_EQ(aboutTheList, 2) << "read as empty, then kept aside";
  }
}

TEST_F(EatingTest, TheRewardPaysTwiceTheSameReview) {
  open({});
  run(1 + 2.7f + 0.1f);
  const int due = PlayerPrefs::GetInt("TotalCashGiven");
  eating().GetReward();
  run(0.4f);
  // With a tip of 20 the amount due is 170 and TotalCash becomes 340, while the review is not
  // stored a second time.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 2 * due);
  EXPECT_EQ(PlayerPrefs::GetReviewList("listofreview").size(), 1u);
}

// A short video ends before the stars do: the claim button must not come back after the
// doubling took it away, and a claim that comes anyway pays nothing more.
TEST_F(EatingTest, ARewardBeforeTheStarsEndPaysTwiceTheOrderAndNothingMore) {
  PlayerPrefs::SetInt("SpieceOk", 1);
  PlayerPrefs::SetInt("ItemFound", 1);
  open({});
  run(1 + 2.7f + 0.1f);
  const int due = PlayerPrefs::GetInt("TotalCashGiven");
  run(3.5f);  // the stars light; the claim button comes 4.8 s after the popup
  // Comes about 3.6 s after the popup, before the claim button is due at 4.8 s. The waits that
  // follow reach about 5 s, so a reveal still pending would show the button again.
  eating().GetReward();
  run(0.4f);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 2 * due);
  run(1);
  EXPECT_FALSE(eating().Btn_Clamit->activeSelf());
  // Called on the controller directly, since the buttons are hidden. Both calls must find the
  // order already paid.
  eating().ClaimIt();
  eating().DoubleIt();
  run(0.4f);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 2 * due);
}

TEST_F(EatingTest, APaymentNearThe32BitLimitStopsThereClaimedOrDoubled) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  for (const char* button : {"Btn_Clamit", "Btn_Doubleit"}) {
    SCOPED_TRACE(button);
    PlayerPrefs::SetInt("TotalCash", kMax - 5);
    open({}, "male", kMax - 10);
    run(1 + 2.7f + 0.1f);
    // The tip is added to a price only 10 below the limit, so a tip of 20 would pass it by 10. A
    // wrapped sum would be negative and fail here.
    EXPECT_GE(PlayerPrefs::GetInt("TotalCashGiven"), kMax - 10);
    if (std::string(button) == "Btn_Clamit") eating().ClaimIt();
    else eating().DoubleIt();
    run(0.4f);
    // TotalCash starts 5 below the limit and the payment is at least the limit minus 10, so a
    // plain addition would overflow on either path.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), kMax);
  }
}

TEST_F(EatingTest, ServingTheFirstOrderFinishesAPointerTutorialStillRunning) {
  PlayerPrefs::SetInt("tutorialsetup", 1);
  PlayerPrefs::SetInt("firstentry", 1);
  PlayerPrefs::SetInt("TotalCash", 500);
  open({});
  run(1 + 2.7f + 0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt("tutorialsetup"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("firstentry"), 0) << "the next start goes to the main menu, cash kept";
  eating().ClaimIt();
  run(0.4f);
  EXPECT_GT(PlayerPrefs::GetInt("TotalCash"), 500);
}

}  // namespace
