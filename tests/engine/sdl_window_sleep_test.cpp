// A window on a still screen sleeps until something is due. The window runs on virtual time
// and its waits on events are counted, so nothing here depends on how busy the machine is.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node_tweens.h"
#include "engine/sdl/window_backend.h"
#include "engine/sequence.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "dummy_drivers.h"

namespace {

using namespace eng;

// Notes the real time of what it sees: timers that fire, presses.
class Watcher : public Component {
 public:
  std::vector<double> fired, pressed;
  void Update() override {
    if (Engine::current().input().GetMouseButtonDown(0)) pressed.push_back(Engine::current().time().realtimeSinceStartup);
  }
  Sequence afterReal(float seconds) {
    co_await WaitReal(seconds);
    fired.push_back(Engine::current().time().realtimeSinceStartup);
  }
};

// Plays its lines one after another, starting the next once the last has ended (as a voice
// reading lines does).
class Reader : public Component {
 public:
  int waiting = 0;
  std::vector<double> started;
  void Update() override {
    auto* source = gameObject().GetComponent<AudioSource>();
    if (waiting == 0 || source->isPlaying()) return;
    --waiting;
    source->Play();
    started.push_back(Engine::current().time().realtimeSinceStartup);
  }
};

class WindowSleepTest : public ::testing::Test {
 protected:
  struct TimedEvent {
    double at;
    SDL_Event event;
  };

  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "in the browser the page's frames drive the game: its window never waits on events";
#endif
    useDummyDrivers();
    window = std::make_unique<sdl::WindowBackend>(FOODSTALL_SOURCE_ASSETS);
    ASSERT_TRUE(window->ok());
    window->runOn([this] { return now; }, [this](SDL_Event& event, double seconds) { return wait(event, seconds); });
    engine = std::make_unique<Engine>();
    engine->registerScene("still", [this] {
      GameObject::Create("Main Camera")->AddComponent<Camera>();
      auto canvas = GameObject::Create("Canvas");
      canvas->AddComponent<Canvas>();
      auto label = CreateUIObject("Label", canvas.get());
      label->AddComponent<Label>().text = "Hello";
      watcher = &GameObject::Create("Watcher")->AddComponent<Watcher>();
    });
    window->attach(*engine);
    engine->LoadSceneNow(0);
  }
  void TearDown() override {
    engine.reset();  // the window outlives the engine's frames
    window.reset();
  }

  // Stands in for SDL_WaitEventTimeout: time passes until the next queued event or the timeout.
  // A wait for ever with nothing queued ends the run (a real window would sleep on).
  bool wait(SDL_Event& event, double seconds) {
    ++waits;
    if (!queued.empty() && queued.front().at <= now + seconds) {
      now = std::max(now, queued.front().at);
      event = queued.front().event;
      queued.pop_front();
      return true;
    }
    if (std::isinf(seconds)) {
      asleepForEver = true;
      event = {};
      event.type = SDL_QUIT;
      return true;
    }
    now += seconds;
    return false;
  }

  // Frames until the window would sleep for ever or `until` virtual seconds have passed.
  int run(double until) {
    int frames = 0;
    while (now < until && window->pump(*engine)) {
      engine->step(window->frameDelta());
      window->present();
      ++frames;
    }
    return frames;
  }

  void press(double at) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = down.button.y = 100;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    queued.push_back({at, down});
    queued.push_back({at + 0.1, up});
  }

  double now = 0;
  int waits = 0;
  bool asleepForEver = false;
  std::deque<TimedEvent> queued;
  std::unique_ptr<sdl::WindowBackend> window;
  std::unique_ptr<Engine> engine;
  Watcher* watcher = nullptr;
};

TEST_F(WindowSleepTest, AStillScreenSleepsUntilAnEvent) {
  const int frames = run(3600);
  EXPECT_TRUE(asleepForEver);
  EXPECT_LE(frames, 5);  // the first picture and the frames that settle it
  EXPECT_LT(now, 0.1);
  EXPECT_LE(waits, frames + 1);
}

TEST_F(WindowSleepTest, TimersWakeItOnceEachAndKeepTheirTime) {
  watcher->StartCoroutine(watcher->afterReal(2));
  watcher->StartCoroutine(watcher->afterReal(5));
  const int frames = run(3600);
  EXPECT_TRUE(asleepForEver);
  ASSERT_EQ(watcher->fired.size(), 2u);
  const double frame = 1.0 / 60;
  EXPECT_NEAR(watcher->fired[0], 2, 2 * frame);
  EXPECT_NEAR(watcher->fired[1], 5, 2 * frame);
  EXPECT_NEAR(engine->time().realtimeSinceStartup, now, 2 * frame);  // slept time passed whole
  EXPECT_LE(frames, 15);  // a few frames at each wake, none in between
}

TEST_F(WindowSleepTest, TheEndOfASoundWakesItForWhatWaitsOnIt) {
  auto& source = watcher->gameObject().AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.clip = AudioClips::add("line", 1);
  auto& reader = watcher->gameObject().AddComponent<Reader>();
  reader.waiting = 2;
  const int frames = run(3600);
  EXPECT_TRUE(asleepForEver);
  ASSERT_EQ(reader.started.size(), 2u);
  EXPECT_NEAR(reader.started[1] - reader.started[0], 1, 3.0 / 60);
  EXPECT_NEAR(now, 2, 0.1);  // asleep for ever once the second line has ended
  EXPECT_LE(frames, 15);
  AudioClips::clear();
}

TEST_F(WindowSleepTest, AnEventWakesItAndATweenKeepsFramesComing) {
  press(3);
  const int stillFrames = run(2.9);
  EXPECT_LE(stillFrames, 5);
  DOScale(watcher->gameObject(), 2, 1);  // a second of motion: every frame at 60 Hz
  const int movingFrames = run(4);
  EXPECT_GE(movingFrames, 55);
  ASSERT_EQ(watcher->pressed.size(), 1u);
  EXPECT_NEAR(watcher->pressed[0], 3, 2.0 / 60);
  const int afterFrames = run(3600);
  EXPECT_TRUE(asleepForEver);
  EXPECT_LE(afterFrames, 5);
}

}  // namespace
