/*
 * Runs bursts of cash notes and checks where the notes appear, how they fly to the icon, and what
 * accompanies them: the icon's pulse, camera shake, smoke and haptics. The fixture builds a
 * camera, a canvas with an icon and a starting point, then lets addCashSpawner wire them together.
 * Tests set the spawner's fields, call SpawnCashEFFect and step the engine, finding live notes
 * among the spawner's children. Note gaps run on real time and flights on game time, so stopping
 * game time lets a test see new notes before they move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/haptics.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/cash_spawner_setup.h"
#include "serving/cash_spawner.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// The kit's camera: 100 screen pixels (and canvas units) per world unit on a 1080 × 1920
// screen, the world origin at canvas point (540, 960).
constexpr Vec2 kCanvasOrigin{540, 960};
constexpr float kUnits = 100;

struct CashSpawnerTest : ToolkitTest {
  CashSpawnerTest() {
    PlayerPrefs::Use(&store);
    // Has to follow Use, so that the value goes into this fixture's in-memory store.
    PlayerPrefs::SetString(pref_keys::VibratVoul, "on");
    previousHaptics = eng::Haptics::install([this](eng::HapticPreset preset) { haptics.push_back(preset); });
    camera = GameObject::Create("Main Camera");
    camera->setPosition({0, 0, -10});
    // Half the view height in world units: 19.2 units over 1920 pixels gives the 100 pixels per
    // unit that kUnits stands for.
    camera->AddComponent<eng::Camera>().orthographicSize = 9.6f;

    auto canvas = eng::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    auto iconObject = eng::CreateUIObject("CashIcon", canvas.get());
    icon = iconObject->GetComponent<eng::RectTransform>();
    // Anchors and pivot at the top left corner, so the position below counts from there, with
    // negative y going down.
    icon->anchorMin = icon->anchorMax = icon->pivot = {0, 1};
    icon->setAnchoredPosition({50, -50});
    icon->setSizeDelta({110, 110});
    iconObject->AddComponent<eng::Image>();
    // Taken before addCashSpawner changes the icon's scale, as the reference for the test of its
    // look.
    iconBefore = icon->screenRect();

    start = GameObject::Create("SpawnPointChash");
    // World (1, -2) is canvas point (540 + 100, 960 - 200) = (640, 760), where the bursts from
    // this start begin.
    start->setPosition({1, -2, 0});
    spawner = &scenes::addCashSpawner(*iconObject, start.get());
    spawner->SpawningTime = 0.1f;
    // The flight time in seconds, in spite of the name: a note is halfway after 0.25.
    spawner->MovingSpeed = 0.5f;
    engine.step(kFrame);
  }
  ~CashSpawnerTest() override { eng::Haptics::install(previousHaptics); }

  // Skips notes that are destroyed but still listed as children, so a note that has arrived no
  // longer counts.
  std::vector<GameObject*> notes() const {
    std::vector<GameObject*> found;
    for (auto& child : spawner->gameObject().children())
      if (child->name == "CashNote" && !child->isDestroyed()) found.push_back(child.get());
    return found;
  }
  static Vec2 at(const GameObject& note) { return note.GetComponent<eng::RectTransform>()->anchoredPosition(); }
  // Needs the main camera and the canvas in place, because the result is dereferenced unchecked.
  Vec2 iconPoint() const { return *spawner->CanvasPointOf(icon->gameObject()); }
  // The walk the spawner must trace from `from` with the shared generator seeded by `seed`.
  static std::vector<Vec2> expectedWalk(std::uint32_t seed, Vec2 from, float step, int count) {
    eng::random::seed(seed);
    std::vector<Vec2> walk;
    for (int i = 0; i < count; ++i) {
      // x is drawn before y in separate statements, since the order of draws decides which random
      // number goes where. With a step of 300 from (640, 760), the first x lies around 340 to 940
      // and the first y around 460 to 1060.
      const float x = eng::random::range(from.x - step, from.x + step);
      const float y = eng::random::range(from.y - step, from.y + step);
      // Also moves from to the new point, so the next range is centred on this note and not on the
      // start.
      walk.push_back(from = {x, y});
    }
    return walk;
  }
  // Steps with game time stopped (the flights stand still, the gaps run on) and records each
  // note where it appears.
  std::vector<Vec2> spawnFrozen(float seconds) {
    engine.time().timeScale = 0;
    std::vector<Vec2> seen;
    std::vector<const GameObject*> known;
    // Whole frames only: for six notes 0.7 seconds is about 42 frames, comfortably past the last
    // note at 0.5. The first note exists before the first step but has not moved, so it is still
    // recorded at its spawning place.
    for (int frames = static_cast<int>(seconds / kFrame); frames > 0; --frames) {
      engine.step(kFrame);
      for (auto* note : notes())
        if (std::find(known.begin(), known.end(), note) == known.end()) {
          known.push_back(note);
          seen.push_back(at(*note));
        }
    }
    engine.time().timeScale = 1;
    return seen;
  }

  MemoryPreferenceStore store;
  eng::Haptics::Service previousHaptics;
  std::vector<eng::HapticPreset> haptics;
  std::shared_ptr<GameObject> camera;
  std::shared_ptr<GameObject> start;
  eng::RectTransform* icon = nullptr;
  eng::Rect iconBefore;
  CashSpawner* spawner = nullptr;
};

TEST_F(CashSpawnerTest, NotesTraceARandomWalkFromTheStart) {
  struct Case {
    float scatter;  // world units
    int notes;
  };
  // The last case has no scatter, so its three notes must all appear exactly at the start.
  for (const auto& c : {Case{3, 6}, Case{0.5f, 4}, Case{0, 3}}) {
    SCOPED_TRACE("scatter " + std::to_string(c.scatter));
    spawner->RanodomNas = c.scatter;
    spawner->TotalSpawnCash = c.notes;
    eng::random::seed(77);
    spawner->SpawnCashEFFect();
    const auto seen = spawnFrozen(0.1f * c.notes + 0.1f);
    const Vec2 from = kCanvasOrigin + Vec2{1, -2} * kUnits;
    // Called after the burst has finished spawning, because it reseeds the shared generator that
    // the burst draws from.
    const auto walk = expectedWalk(77, from, c.scatter * kUnits, c.notes);
    ASSERT_EQ(seen.size(), walk.size());
    for (std::size_t i = 0; i < walk.size(); ++i) {
      EXPECT_NEAR(seen[i].x, walk[i].x, 1e-3f) << "note " << i;
      EXPECT_NEAR(seen[i].y, walk[i].y, 1e-3f) << "note " << i;
    }
    // Longer than a flight, so the next case begins with no notes left over.
    run(1);
    EXPECT_TRUE(notes().empty());
  }
}

TEST_F(CashSpawnerTest, NotesAppearOnRealTimeGaps) {
  spawner->TotalSpawnCash = 4;
  spawner->SpawningTime = 0.25f;
  // With flights stopped no note can arrive and vanish, so the counts below are purely the notes
  // spawned.
  engine.time().timeScale = 0;
  spawner->SpawnCashEFFect();
  EXPECT_EQ(notes().size(), 1u);  // the first note comes at once
  run(0.26f);
  // Notes are due at 0, 0.25, 0.5 and 0.75 seconds: two have come by 0.26, and all four by 0.76.
  EXPECT_EQ(notes().size(), 2u);
  run(0.5f);
  EXPECT_EQ(notes().size(), 4u);
}

TEST_F(CashSpawnerTest, ANoteFliesStraightensShrinksAndPulsesTheIcon) {
  spawner->TotalSpawnCash = 1;
  spawner->SpawnCashEFFect();
  auto* note = notes().at(0);
  const Vec2 from = at(*note);
  EXPECT_FLOAT_EQ(note->localEulerAngles().z, 25);
  EXPECT_EQ(note->localScale(), (Vec3{1, 1, 1}));
  run(0.25f);
  // Half of the 0.5 second flight has passed, so the note is midway, its tilt has gone from 25 to
  // 12.5 degrees and its scale from 1 to 0.85. The tolerances allow for whole frames.
  const Vec2 half = from + (iconPoint() - from) * 0.5f;
  EXPECT_NEAR(at(*note).x, half.x, 3);
  EXPECT_NEAR(at(*note).y, half.y, 3);
  EXPECT_NEAR(note->localEulerAngles().z, 12.5f, 0.5f);
  EXPECT_NEAR(note->localScale().x, 0.85f, 0.01f);

  const double arrived = secondsUntil([&] { return notes().empty(); });
  EXPECT_NEAR(arrived, 0.25, 0.05);
  bool pulsed = false;
  for (int frame = 0; frame < 6; ++frame) {
    engine.step(kFrame);
    // Once true it stays true, so one frame with the icon away from its resting scale of 0.25 is
    // enough.
    pulsed = pulsed || std::abs(icon->gameObject().localScale().x - 0.25f) > 1e-3f;
  }
  EXPECT_TRUE(pulsed);
  run(0.3f);
  EXPECT_EQ(icon->gameObject().localScale(), (Vec3{0.25f, 0.25f, 0.25f}));
}

TEST_F(CashSpawnerTest, OverlappingBurstsEachArriveAndTheIconEndsAtRest) {
  spawner->TotalSpawnCash = 5;
  spawner->SpawningTime = 0.05f;
  spawner->SpawnCashEFFect();
  run(0.1f);
  spawner->SpawnCashEFFect(*start);
  // The first burst has had time for at least two notes and none can have arrived yet; the second
  // adds its first note at once.
  EXPECT_GT(notes().size(), 2u);
  run(2);
  EXPECT_TRUE(notes().empty());
  // Ten pulses overlap here. If one took the scale of a running pulse as its resting value, the
  // icon would end at another size.
  EXPECT_EQ(icon->gameObject().localScale(), (Vec3{0.25f, 0.25f, 0.25f}));
  // One light haptic for the burst with its own start, one for each of the ten arrivals.
  EXPECT_EQ(haptics, std::vector<eng::HapticPreset>(11, eng::HapticPreset::Light));
}

TEST_F(CashSpawnerTest, AnEmptyBurstStillShakesAndPuffs) {
  spawner->TotalSpawnCash = 0;
  spawner->SpawnCashEFFect(*start);
  engine.step(kFrame);
  const Vec2 smoke = spawner->SmokeBlast->gameObject().GetComponent<eng::RectTransform>()->anchoredPosition();
  // The start at world (1, -2) again, so the smoke belongs at (640, 760) even though no note is
  // spawned.
  EXPECT_EQ(smoke, (kCanvasOrigin + Vec2{1, -2} * kUnits));
  EXPECT_TRUE(spawner->SmokeBlast->isAlive());
  bool shook = false;
  for (int frame = 0; frame < 30; ++frame) {
    engine.step(kFrame);
    shook = shook || camera->position() != Vec3{0, 0, -10};
  }
  EXPECT_TRUE(shook);
  run(1);
  // An exact comparison: the shake has to put the camera back where it was, not merely close to
  // it.
  EXPECT_EQ(camera->position(), (Vec3{0, 0, -10}));
  EXPECT_TRUE(notes().empty());
  EXPECT_EQ(haptics.size(), 1u);
}

TEST_F(CashSpawnerTest, AUiStartBeginsAtItsPivot) {
  auto& canvas = *engine.Find("Canvas");
  auto button = eng::CreateUIObject("Btn_Clamit", &canvas);
  button->GetComponent<eng::RectTransform>()->setAnchoredPosition({-100, 200});  // from the centre
  // Without scatter the note sits on the starting point itself, here (540 - 100, 960 + 200) =
  // (440, 1160).
  spawner->RanodomNas = 0;
  spawner->TotalSpawnCash = 1;
  spawner->SpawnCashEFFect(*button);
  ASSERT_EQ(notes().size(), 1u);
  EXPECT_EQ(at(*notes()[0]), (kCanvasOrigin + Vec2{-100, 200}));
}

TEST_F(CashSpawnerTest, SetupKeepsTheIconsLookAtItsRestingScale) {
  EXPECT_EQ(icon->gameObject().localScale(), (Vec3{0.25f, 0.25f, 0.25f}));
  // At a scale of 0.25 the icon must still cover the same 110 by 110 units with its corner in the
  // same place, so setup has to make up for the scale in the rectangle.
  const eng::Rect after = icon->screenRect();
  EXPECT_NEAR(after.x, iconBefore.x, 1e-3f);
  EXPECT_NEAR(after.y, iconBefore.y, 1e-3f);
  EXPECT_NEAR(after.width, iconBefore.width, 1e-3f);
  EXPECT_NEAR(after.height, iconBefore.height, 1e-3f);
  EXPECT_EQ(spawner->gameObject().GetComponent<eng::Canvas>()->sortingOrder, 100);
}

TEST_F(CashSpawnerTest, WithoutAStartingPointOrCameraItLogsAndSpawnsNothing) {
  spawner->StartingPoint = nullptr;
  spawner->SpawnCashEFFect();
  engine.step(kFrame);
  EXPECT_TRUE(notes().empty());
  EXPECT_TRUE(logged("CashSpawner: no starting point for the burst"));
  eng::Destroy(camera.get());
  // Lets the destruction take effect before the next burst looks for a main camera. That burst
  // gets a valid start, so the missing camera is what stops it.
  engine.step(kFrame);
  spawner->SpawnCashEFFect(*start);
  engine.step(kFrame);
  EXPECT_TRUE(notes().empty());
  EXPECT_TRUE(logged("CashSpawner: needs a main camera and a rectangle on a canvas to place the notes"));
}

}  // namespace
