#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/sdl/scene_starts.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "temp_dir.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

constexpr int kWidth = 108, kHeight = 192;
constexpr const char* kKitchenArt[] = {"pan", "stove", "tray", "shelf"};
constexpr const char* kButtonArt[] = {"button_play", "button_shop"};

void writeSquare(const fs::path& path, const char* fill) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                      << R"(<rect width="100" height="100" fill=")" << fill << R"("/></svg>)";
}

void camera() {
  auto object = GameObject::Create("Main Camera");
  object->setLocalPosition({0, 0, -10});
  object->AddComponent<Camera>().orthographicSize = 5;
}

void prop(const std::string& art, Vec2 at, Vec2 size, float turn = 0) {
  auto object = GameObject::Create(art);
  object->setLocalPosition({at.x, at.y, 0});
  object->setLocalEulerAngles({0, 0, turn});
  auto& sprite = object->AddComponent<SpriteRenderer>();
  sprite.sprite = art;
  sprite.size = size;
}

// A button in canvas units, anchored to the canvas's top-right corner.
void button(GameObject& canvas, const std::string& art, Vec2 offset, Vec2 size) {
  auto object = CreateUIObject(art, &canvas);
  auto* rect = object->GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->setAnchoredPosition(offset);
  rect->setSizeDelta(size);
  object->AddComponent<Image>().sprite = art;
}

// A loading screen with a picture of its own, between visits of a kitchen drawn from four
// pictures of its own.
class SceneArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeSquare(root / "art/loading.svg", "#ffffff");
    for (const char* art : kKitchenArt) writeSquare(root / "art" / (std::string(art) + ".svg"), "#ff8800");
    for (const char* art : kButtonArt) writeSquare(root / "art" / (std::string(art) + ".svg"), "#22aa22");
    std::ofstream(root / "scene-starts.txt") << "";  // the game's own lists: none yet
    previousSink = log::setSink([this](log::Level, std::string_view line) {
      if (line.starts_with("art:")) lines.emplace_back(line);
    });
    backend = std::make_unique<headless::HeadlessBackend>(root, kWidth, kHeight);
    registerScenes(engine);
    backend->attach(engine);
  }
  void registerScenes(Engine& target) {
    target.registerScene("Loading", [this, &target] {
      camera();
      prop("loading", {0, 0}, {6, 10});
      if (!next.empty()) target.expectScene(next);  // as the game's loading screen does at its start
    });
    target.registerScene("Kitchen", [this] {
      camera();
      for (int i = 0; i < 4; ++i) prop(kKitchenArt[i], {-2.0f + 1.3f * i, 0.5f * i}, {1.0f + 0.5f * i, 1.2f});
      if (!withButtons) return;
      prop("pan", {1.7f, -2.3f}, {1.37f, 0.93f}, 20);  // a pan at an angle: a raster of its own size
      auto canvas = CreateUIObject("Canvas", nullptr);
      canvas->AddComponent<Canvas>();
      button(*canvas, kButtonArt[0], {-170.5f, -233.3f}, {301, 147.7f});
      button(*canvas, kButtonArt[1], {-520.25f, -233.3f}, {333.3f, 147.7f});
    });
  }
  void TearDown() override {
    backend.reset();
    log::setSink(previousSink);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.step(headless::HeadlessBackend::kStep);
  }
  std::size_t uploads() { return backend->renderer()->uploads(); }
  std::size_t rasters() { return backend->renderer()->textures().size(); }

  TempDir scratch{"scene_art_test"};
  fs::path root = scratch.path();
  std::string next;  // what the loading screen says comes next
  bool withButtons = false;  // the kitchen has a canvas and a turned pan too
  std::vector<std::string> lines;  // what was said about the art
  log::Sink previousSink;
  Engine engine;
  std::unique_ptr<headless::HeadlessBackend> backend;
};

TEST_F(SceneArtTest, TheLoadingScreenGetsTheNextScenesArtReadyAFewAFrameSoItsFirstFrameMakesNone) {
  engine.LoadSceneNow(1);
  frames(40);  // the kitchen's start: its art is remembered
  ASSERT_EQ(rasters(), 4u);

  // The kitchen's art goes with the kitchen, in the loading screen's second frame: only the
  // loading screen's picture is left.
  engine.LoadScene("Loading");
  frames(2);  // the load, at the end of a frame; the loading screen's first frame
  EXPECT_EQ(rasters(), 5u) << "the first frame lets nothing go";
  frames(1);
  EXPECT_EQ(rasters(), 1u);

  // Told what comes next, the loading screen rasterises it across its frames, not at once.
  engine.expectScene("Kitchen");
  const std::size_t before = uploads();
  frames(1);
  EXPECT_GE(uploads() - before, 1u);
  frames(20);
  EXPECT_EQ(uploads() - before, 4u);
  EXPECT_EQ(rasters(), 5u);

  // The kitchen's first frame finds everything it draws, and the loading screen's art goes.
  engine.LoadScene("Kitchen");
  frames(1);
  const std::size_t ready = uploads();
  frames(1);
  EXPECT_EQ(uploads(), ready);
  EXPECT_TRUE(backend->lastFrameDrawn());
  frames(1);
  EXPECT_EQ(rasters(), 4u);
}

TEST_F(SceneArtTest, WithoutBeingToldTheNextSceneRasterisesItsArtInItsFirstFrame) {
  engine.LoadSceneNow(1);
  frames(40);
  engine.LoadScene("Loading");
  frames(20);
  engine.LoadScene("Kitchen");
  frames(1);
  const std::size_t before = uploads();
  frames(1);
  EXPECT_EQ(uploads() - before, 4u);
}

// "4_Cook" reloading itself: its art is wanted again in a moment, so it is not let go.
TEST_F(SceneArtTest, ASceneThatComesBackThroughTheLoadingScreenKeepsItsArt) {
  next = "Kitchen";
  engine.LoadSceneNow(1);
  frames(40);
  const std::size_t before = uploads();
  engine.LoadScene("Loading");
  frames(30);
  EXPECT_EQ(rasters(), 5u);
  engine.LoadScene("Kitchen");
  frames(3);
  EXPECT_EQ(uploads() - before, 1u) << "only the loading screen's own picture";
  EXPECT_EQ(rasters(), 4u);
}

// The loading screen's art is made ready only while a scene is about to leave through it,
// so no scene holds it all along, and its first frame still makes nothing.
TEST_F(SceneArtTest, TheLoadingScreensArtIsReadyOnlyWhileASceneIsAboutToLeave) {
  engine.LoadSceneNow(0);
  frames(40);  // the loading screen's start is learned
  engine.LoadScene("Kitchen");
  frames(100);
  EXPECT_EQ(rasters(), 4u) << "the kitchen holds its own art only";

  engine.expectScene(0);
  frames(3);
  EXPECT_EQ(rasters(), 5u);
  const std::size_t before = uploads();
  engine.LoadScene("Loading");
  frames(2);  // the load, at the end of a frame; the loading screen's first frame
  EXPECT_EQ(uploads(), before);
  frames(1);
  EXPECT_EQ(rasters(), 1u) << "the kitchen's art went with it";
}

// A launch's first visit of a scene: what an earlier run's kitchen drew first is kept beside
// the rasters, so this run's loading screen gets it ready too.
TEST_F(SceneArtTest, ALaterRunsLoadingScreenGetsReadyWhatAnEarlierRunsSceneDrewFirst) {
  const fs::path kept = root / "rasters";
  backend->keepRastersIn(kept);
  engine.LoadSceneNow(1);
  frames(40);
  ASSERT_TRUE(fs::exists(kept / "scene-art.txt"));

  next = "Kitchen";
  Engine later;
  headless::HeadlessBackend laterBackend(root, kWidth, kHeight);
  laterBackend.keepRastersIn(kept);
  registerScenes(later);
  laterBackend.attach(later);
  later.LoadSceneNow(0);
  for (int i = 0; i < 20; ++i) later.step(headless::HeadlessBackend::kStep);
  later.LoadScene("Kitchen");
  later.step(headless::HeadlessBackend::kStep);
  const std::size_t ready = laterBackend.renderer()->uploads();
  EXPECT_EQ(ready, 1u + 4u);
  later.step(headless::HeadlessBackend::kStep);
  EXPECT_EQ(laterBackend.renderer()->uploads(), ready);
  EXPECT_TRUE(lines.empty());
}

// What a run draws at a scene's start on one screen gets that scene's art ready on screens of
// other sizes and shapes, where canvas and world scale apart; and the game's own list, read
// from its art folder, does it on a fresh install.
TEST_F(SceneArtTest, ArtListedOnOneScreenIsReadyOnAnotherAndOnAFreshInstall) {
  withButtons = true;
  const fs::path kept = root / "rasters";
  backend->keepRastersIn(kept);
  engine.LoadSceneNow(1);
  frames(40);
  ASSERT_EQ(rasters(), 7u);
  backend.reset();
  fs::copy_file(kept / "scene-art.txt", root / "scene-starts.txt", fs::copy_options::overwrite_existing);
  fs::remove_all(kept);

  next = "Kitchen";
  for (const auto& [width, height] : {std::pair{108, 192}, {216, 384}, {90, 192}, {333, 250}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Engine later;
    headless::HeadlessBackend laterBackend(root, width, height);
    registerScenes(later);
    laterBackend.attach(later);
    later.LoadSceneNow(0);
    for (int i = 0; i < 20; ++i) later.step(headless::HeadlessBackend::kStep);
    later.LoadScene("Kitchen");
    later.step(headless::HeadlessBackend::kStep);  // the load, at the end of the frame
    const std::size_t ready = laterBackend.renderer()->textures().made();
    EXPECT_EQ(ready, 1u + 7u);
    // A size not ready would be drawn from a stand-in at first and rasterised a frame later.
    for (int i = 0; i < 5; ++i) later.step(headless::HeadlessBackend::kStep);
    EXPECT_EQ(laterBackend.renderer()->textures().made(), ready) << "the kitchen rasterised its art as it started";
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(SceneArtTest, UnreadableLinesOfTheListsAreSkippedAndSaidOnce) {
  const fs::path file = root / "starts.txt";
  std::ofstream(file) << "ui pan 0 0 10 10\n"  // before any scene
                         "scene 108 192 Kitchen\n"
                         "world pan -20 -11.5 20 11.5\n"
                         "garbage\n"
                         "ui ../pan 0 0 10 10\n"
                         "ui pan 0 0 10 10 and more\n"
                         "ui pan 0 0 nan 10\n"
                         "ui-turned tray 30 23\n"
                         "scene 0 192 Kitchen\n"
                         "ui pan 0 0 10 10\n";
  sdl::SceneStarts starts;
  starts.keepIn(file);
  const sdl::SceneStarts::Art* art = starts.find("Kitchen", 108, 192);
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(*art, (sdl::SceneStarts::Art{{"pan", 4, 2}, {"tray", 3, 2}})) << "design units at a tenth";
  EXPECT_EQ(starts.find("Loading", 108, 192), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("7 unreadable lines"), std::string::npos) << lines[0];
}

}  // namespace
