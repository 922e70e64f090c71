// A window drawn by SDL's software renderer: the painter draws straight onto the window's own
// picture (the test window's is XRGB8888, red and blue the other way round from the headless
// frame), within the game area, and the picture is the one headless draws.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/window_backend.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "dummy_drivers.h"
#include "temp_dir.h"

namespace {

using namespace eng;
using sdl::SurfacePtr;

// Art over a background, tinted and faded art, turned art (drawn by SDL), a veil and a label.
void buildScene() {
  auto camera = GameObject::Create("Main Camera");
  camera->setLocalPosition({0, 0, -10});
  auto& view = camera->AddComponent<Camera>();
  view.orthographicSize = 5;
  view.backgroundColor = {0.9f, 0.6f, 0.2f, 1};
  const auto sprite = [](const char* art, Vec3 at, Vec2 size, Color colour, float turn) {
    auto object = GameObject::Create(art);
    object->setLocalPosition(at);
    object->setLocalEulerAngles({0, 0, turn});
    auto& s = object->AddComponent<SpriteRenderer>();
    s.sprite = art;
    s.size = size;
    s.color = colour;
  };
  sprite("bg_cook", {0, 0, 0}, {5.625f, 10}, {1, 1, 1, 1}, 0);
  sprite("button_green", {-1, 2, 0}, {2.5f, 1.2f}, {1, 1, 1, 1}, 0);
  sprite("coin", {1, -1, 0}, {1.5f, 1.5f}, {1, 0.4f, 0.3f, 0.7f}, 0);
  sprite("dish", {0.5f, 3, 0}, {2, 1.4f}, {1, 1, 1, 1}, 30);
  auto canvas = CreateUIObject("Canvas", nullptr);
  canvas->AddComponent<Canvas>();
  const auto element = [&canvas](const char* name, Vec2 centre, Vec2 size) -> GameObject& {
    auto object = CreateUIObject(name, canvas.get());
    auto* rect = object->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->setAnchoredPosition(centre);
    rect->setSizeDelta(size);
    return *object;
  };
  element("Veil", {540, 500}, {1080, 600}).AddComponent<Image>().color = {0.1f, 0, 0.3f, 0.5f};
  auto& label = element("Title", {540, 1500}, {1000, 300}).AddComponent<Label>();
  label.text = "Yummy!";
  label.fontSize = 160;
  label.color = {0.2f, 0.4f, 1, 1};
}

SurfacePtr readPng(const std::string& path) {
  return SurfacePtr(SDL_ConvertSurfaceFormat(SurfacePtr(IMG_Load(path.c_str())).get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The largest difference of any colour byte.
int largestDifference(SDL_Surface* a, SDL_Surface* b) {
  int largest = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w * 4; ++x)
      if (x % 4 != 3)
        largest = std::max(largest, std::abs(static_cast<const Uint8*>(a->pixels)[y * a->pitch + x] -
                                             static_cast<const Uint8*>(b->pixels)[y * b->pitch + x]));
  return largest;
}

SDL_Window* theWindow() {
  for (Uint32 id = 0; id < 64; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

class WindowDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's window draws with the page's renderer";
#endif
    useDummyDrivers();
  }

  // The scene drawn headless at the game area's size.
  SurfacePtr headlessPicture(int width, int height) {
    headless::HeadlessBackend backend(FOODSTALL_SOURCE_ASSETS, width, height);
    Engine engine;
    engine.registerScene("scene", buildScene);
    backend.attach(engine);
    engine.LoadSceneNow(0);
    for (int i = 0; i < 3; ++i) engine.step(headless::HeadlessBackend::kStep);
    const std::string path = (scratch.path() / "headless.png").string();
    EXPECT_TRUE(backend.saveScreenshot(path));
    return readPng(path);
  }

  TempDir scratch{"sdl_window_drawing_test"};
};

TEST_F(WindowDrawingTest, TheWindowDrawsStraightOntoItsOwnPictureAsHeadlessDoesWithBarsBeside) {
  const std::string shot = (scratch.path() / "window.png").string(), barred = (scratch.path() / "barred.png").string();
  int width = 0, height = 0;
  {
    double now = 0;
    sdl::WindowBackend window(FOODSTALL_SOURCE_ASSETS);
    ASSERT_TRUE(window.ok());
    // Virtual time; a still screen's wait for ever is woken at once, as if the window were uncovered.
    window.runOn([&now] { return now; }, [&now](SDL_Event& event, double seconds) {
      if (std::isinf(seconds)) {
        event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_EXPOSED;
        return true;
      }
      now += seconds;
      return false;
    });
    Engine engine;
    engine.registerScene("scene", buildScene);
    window.attach(engine);
    engine.LoadSceneNow(0);
    const auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        window.pump(engine);
        engine.step(window.frameDelta());
        window.present();
      }
    };
    frames(3);
    ASSERT_TRUE(window.drawsStraight());
    width = static_cast<int>(window.size().x);
    height = static_cast<int>(window.size().y);
    ASSERT_TRUE(window.saveScreenshot(shot));

    // Wider than 9:16: the game area moves right, black bars either side, the same picture in it.
    SDL_Window* sdlWindow = theWindow();
    ASSERT_TRUE(sdlWindow);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(sdlWindow, &windowWidth, &windowHeight);
    SDL_SetWindowSize(sdlWindow, windowWidth + 100, windowHeight);
    frames(3);
    ASSERT_TRUE(window.drawsStraight());
    ASSERT_EQ(window.size().x, static_cast<float>(width));
    ASSERT_TRUE(window.saveScreenshot(barred));
    SDL_Surface* picture = SDL_GetWindowSurface(sdlWindow);
    ASSERT_TRUE(picture && picture->w == windowWidth + 100);
    for (const int x : {0, 49, windowWidth + 50, windowWidth + 99}) {
      Uint8 r = 1, g = 1, b = 1;
      SDL_GetRGB(static_cast<const Uint32*>(picture->pixels)[height / 2 * picture->pitch / 4 + x], picture->format, &r, &g, &b);
      EXPECT_EQ(r + g + b, 0) << "bar at " << x;
    }
    engine.step(0);  // let the scene's objects go while the window is there
  }
  const SurfacePtr expected = headlessPicture(width, height);
  ASSERT_TRUE(expected);
  EXPECT_LE(largestDifference(readPng(shot).get(), expected.get()), 6);
  EXPECT_LE(largestDifference(readPng(barred).get(), expected.get()), 6);
}

}  // namespace
