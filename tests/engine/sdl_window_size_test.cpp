/*
 * Checks what size a window opens at and that switching fullscreen keeps it, using a real
 * WindowBackend. Each test calls open() to build the window and attach an engine, then reads sizes
 * or sends keys through SDL's own event queue, one frame per press.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sdl/window_backend.h"

namespace eng {
namespace {

// SDL's dummy video driver stands in for a screen; its windows take fullscreen like any.
struct WindowSizeTest : ::testing::Test {
  WindowSizeTest() {
    // Set before open() builds the backend, because SDL picks its drivers when its subsystems
    // start.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "in the browser the page decides the window's size";
#endif
  }
  void open(std::optional<sdl::WindowSize> remembered) {
    window = std::make_unique<sdl::WindowBackend>(FOODSTALL_SOURCE_ASSETS, remembered);
    ASSERT_TRUE(window->ok());
    engine = std::make_unique<Engine>();
    engine->registerScene("empty", [] {});
    window->attach(*engine);
    engine->LoadSceneNow(0);
  }
  ~WindowSizeTest() override {
    // The engine is attached to the window, so it goes first; after a skipped test both are null
    // and this does nothing.
    engine.reset();
    window.reset();
  }
  // Presses and lets go of `key` with the modifiers `mod`, and runs a frame.
  void key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    window->pump(*engine);
    engine->step(window->frameDelta());
  }

  std::unique_ptr<sdl::WindowBackend> window;
  std::unique_ptr<Engine> engine;
};

TEST_F(WindowSizeTest, OpensAsLargeAsTheScreenAllowsOrAsItWasLeft) {
  open(std::nullopt);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  EXPECT_EQ(window->windowedSize(), sdl::largestNineBySixteen({usable.w, usable.h}));
  // open() constructs the new backend before the assignment frees the old one, so without this two
  // windows would exist at once.
  window.reset();

  open(sdl::WindowSize{270, 480});
  EXPECT_EQ(window->windowedSize(), (sdl::WindowSize{270, 480}));
  // 270 by 480 is exactly 9:16 (30 times each), so the game area fills the window.
  EXPECT_EQ(window->size(), (Vec2{270, 480}));
}

TEST_F(WindowSizeTest, F11AndAltEnterSwitchFullscreenAndTheWindowedSizeStays) {
  open(sdl::WindowSize{270, 480});
  key(SDLK_F11);
  EXPECT_TRUE(window->fullscreen());
  key(SDLK_RETURN);  // Enter alone is the game's
  EXPECT_TRUE(window->fullscreen());
  key(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(window->fullscreen());
  // A second round trip, on and off again.
  key(SDLK_F11);
  key(SDLK_F11);
  EXPECT_FALSE(window->fullscreen());
  EXPECT_EQ(window->windowedSize(), (sdl::WindowSize{270, 480}));
}

}  // namespace
}  // namespace eng
