#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/grid_layout.h"
#include "engine/log.h"
#include "engine/rect_mask.h"
#include "engine/scroll_view.h"
#include "engine/sdl/texture_cache.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "temp_dir.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb, Rgb) = default;
};
std::ostream& operator<<(std::ostream& out, Rgb c) { return out << '(' << c.r << ',' << c.g << ',' << c.b << ')'; }

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kGreen{0, 128, 0};
constexpr Color kGreenBackground{0, 128 / 255.f, 0, 1};

// A 9:16 surface: the camera shows 10 world units over 192 px, so one unit is 19.2 px.
constexpr int kWidth = 108, kHeight = 192;

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

std::string squareSvg(const char* fill) {
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)") +
         R"(<rect width="100" height="100" fill=")" + fill + R"("/></svg>)";
}

class SdlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(root / "art/red.svg", squareSvg("#ff0000"));
    writeFile(root / "art/blue.svg", squareSvg("#0000ff"));
    writeFile(root / "art/white.svg", squareSvg("#ffffff"));
    writeFile(root / "art/broken.svg", "this is not a picture");
    writeFile(root / "art/disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                     R"(<circle cx="50" cy="50" r="50" fill="#ffff00"/></svg>)");
    fs::create_directories(root / "font");
    fs::copy_file(fs::path(FOODSTALL_SOURCE_ASSETS) / "font/Quicksand-Bold.ttf", root / "font/Quicksand-Bold.ttf");
    previousSink = log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });

    backend = std::make_unique<headless::HeadlessBackend>(root, kWidth, kHeight);
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
    backend->attach(engine);
    auto camera = GameObject::Create("Main Camera");
    camera->setLocalPosition({0, 0, -10});
    auto& cam = camera->AddComponent<Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = kGreenBackground;
  }
  void TearDown() override {
    backend.reset();
    log::setSink(previousSink);
  }

  SpriteRenderer& sprite(const std::string& art, Vec2 position, Vec2 size, int order = 0) {
    auto object = GameObject::Create(art);
    object->setLocalPosition({position.x, position.y, 0});
    auto& s = object->AddComponent<SpriteRenderer>();
    s.sprite = art;
    s.size = size;
    s.sortingOrder = order;
    return s;
  }
  GameObject& canvas() {
    if (!canvasObject) {
      canvasObject = CreateUIObject("Canvas", nullptr);
      canvasObject->AddComponent<Canvas>();
    }
    return *canvasObject;
  }
  // A UI element by its centre and size in canvas units (1080 × 1920, origin bottom-left).
  GameObject& uiElement(const std::string& name, Vec2 centre, Vec2 size) {
    auto object = CreateUIObject(name, &canvas());
    auto* rect = object->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->setAnchoredPosition(centre);
    rect->setSizeDelta(size);
    return *object;
  }

  void frame() { engine.step(headless::HeadlessBackend::kStep); }
  Rgb pixel(int x, int y) {
    SDL_Surface* surface = backend->frame();
    Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b};
  }
  std::vector<Rgb> picture() {
    std::vector<Rgb> all;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) all.push_back(pixel(x, y));
    return all;
  }
  int linesMentioning(const std::string& word) const {
    int count = 0;
    for (auto& line : lines) count += line.find(word) != std::string::npos;
    return count;
  }

  TempDir scratch{"sdl_render_test"};
  fs::path root = scratch.path();
  log::Sink previousSink;
  std::vector<std::string> lines;
  Engine engine;
  std::unique_ptr<headless::HeadlessBackend> backend;
  std::shared_ptr<GameObject> canvasObject;
};

TEST_F(SdlRenderTest, DrawsBackgroundWorldSpritesAndUiWhereTheyBelong) {
  sprite("red", {0, 0}, {2, 2});                            // 38 px square at the centre (54, 96)
  sprite("blue", {-2, 3}, {1, 1}).gameObject().SetActive(false);  // hidden: not drawn
  auto& tinted = sprite("white", {1.5f, -3}, {1, 1});
  tinted.color = {1, 1, 0, 1};
  tinted.flipX = true;
  // A blue UI image at the top-left: canvas (0..200, 1720..1920) is screen (0..20, 0..20).
  uiElement("Panel", {100, 1820}, {200, 200}).AddComponent<Image>().sprite = "blue";
  frame();

  EXPECT_EQ(pixel(54, 96), kRed);
  EXPECT_EQ(pixel(54 + 17, 96 - 17), kRed);
  EXPECT_EQ(pixel(54 + 21, 96), kGreen);  // just past the sprite's right edge
  EXPECT_EQ(pixel(54 - 38, 96 - 58), kGreen);  // where the hidden sprite would be
  EXPECT_EQ(pixel(54 + 29, 96 + 58), (Rgb{255, 255, 0}));
  EXPECT_EQ(pixel(10, 10), kBlue);
  EXPECT_EQ(pixel(30, 10), kGreen);
  EXPECT_EQ(pixel(3, 185), kGreen);
}

TEST_F(SdlRenderTest, SortingOrderDecidesWhichSpriteIsOnTop) {
  struct Case {
    int redOrder, blueOrder;
    Rgb top;
  };
  // Ties keep tree order: blue is created later, so it draws over red.
  for (const Case& c : {Case{1, 2, kBlue}, Case{2, 1, kRed}, Case{0, 0, kBlue}, Case{5, -5, kRed}}) {
    SCOPED_TRACE(::testing::Message() << "red " << c.redOrder << " blue " << c.blueOrder);
    auto& red = sprite("red", {0, 0}, {2, 2}, c.redOrder);
    auto& blue = sprite("blue", {0.5f, 0}, {2, 2}, c.blueOrder);
    frame();
    EXPECT_EQ(pixel(56, 96), c.top);  // inside both
    EXPECT_EQ(pixel(40, 96), kRed);   // red only
    Destroy(&red.gameObject());
    Destroy(&blue.gameObject());
    frame();
  }
}

TEST_F(SdlRenderTest, TurnedAndScaledSpritesFollowTheirNode) {
  auto& bar = sprite("red", {0, 0}, {4, 0.5f});  // a flat bar, turned upright
  bar.gameObject().setLocalEulerAngles({0, 0, 90});
  bar.gameObject().setLocalScale({1, 2, 1});
  frame();
  EXPECT_EQ(pixel(54, 96 - 35), kRed);  // 4 units tall now: ±38 px
  EXPECT_EQ(pixel(54 + 8, 96), kRed);   // 0.5 × 2 = 1 unit wide: ±9.6 px
  EXPECT_EQ(pixel(54 + 14, 96), kGreen);
  EXPECT_EQ(pixel(54 + 30, 96), kGreen);
}

TEST_F(SdlRenderTest, MissingOrBrokenArtDrawsAPlaceholderAndLogsOneLine) {
  for (const char* name : {"no_such_art", "broken"}) {
    SCOPED_TRACE(name);
    lines.clear();
    auto& s = sprite(name, {0, 0}, {3, 3});
    s.color = {0, 0, 1, 1};  // a tint must not hide the placeholder
    for (int i = 0; i < 5; ++i) {
      s.size = {3.0f + 0.4f * static_cast<float>(i), 3};  // new raster sizes retry nothing
      frame();
    }
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(linesMentioning(std::string(name) + ".svg"), 1);
    int magenta = 0, white = 0;
    for (int y = 70; y < 122; ++y)
      for (int x = 28; x < 80; ++x) {
        magenta += pixel(x, y) == Rgb{255, 0, 255};
        white += pixel(x, y) == kWhite;
      }
    EXPECT_GT(magenta, 200);
    EXPECT_GT(white, 200);
    Destroy(&s.gameObject());
    frame();
  }
}

TEST_F(SdlRenderTest, ImageFillAmountAndGroupAlpha) {
  auto& bar = uiElement("Bar", {540, 960}, {1000, 200}).AddComponent<Image>();  // screen x 4..104, y 86..106
  bar.sprite = "white";
  bar.fillAmount = 0.25f;
  auto& faded = uiElement("Faded", {540, 400}, {400, 200});  // plain rectangle of colour
  faded.AddComponent<Image>().color = {1, 0, 0, 1};
  faded.AddComponent<CanvasGroup>().alpha = 0;
  frame();
  EXPECT_EQ(pixel(10, 96), kWhite);
  EXPECT_EQ(pixel(26, 96), kWhite);
  EXPECT_EQ(pixel(34, 96), kGreen);
  EXPECT_EQ(pixel(90, 96), kGreen);
  EXPECT_EQ(pixel(54, 152), kGreen);
}

TEST_F(SdlRenderTest, LabelsDrawTextInsideTheirRectangle) {
  auto& label = uiElement("Title", {540, 960}, {1000, 300}).AddComponent<Label>();
  label.text = "Yummy!";
  label.fontSize = 200;
  label.color = {1, 1, 1, 1};
  frame();
  int text = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool lit = pixel(x, y) != kGreen;
      const bool inRect = x >= 4 && x < 104 && y >= 81 && y < 111;
      (inRect ? text : outside) += lit;
    }
  EXPECT_GT(text, 100);
  EXPECT_EQ(outside, 0);
}

// A popup grows in from a speck: there the font is at its smallest and the text breaks into
// many lines, so that picture must not stand in for the grown label, which fits on one.
TEST_F(SdlRenderTest, TextGrowingFromASpeckKeepsItsLines) {
  auto& title = uiElement("Title", {540, 960}, {1000, 300});
  auto& label = title.AddComponent<Label>();
  label.text = "Yum yum";
  label.fontSize = 150;
  label.color = {1, 1, 1, 1};
  auto litRows = [&] {
    int rows = 0;
    for (int y = 0; y < kHeight; ++y) {
      bool lit = false;
      for (int x = 0; x < kWidth; ++x) lit = lit || pixel(x, y) != kGreen;
      rows += lit;
    }
    return rows;
  };
  frame();
  const int oneLine = litRows();
  ASSERT_GT(oneLine, 5);
  label.text = "Yum yum yum";  // a text not drawn yet: the first grown frame has no picture of its own
  label.fontSize = 100;
  title.setLocalScale({0.05f, 0.05f, 1});
  frame();
  title.setLocalScale({1, 1, 1});
  frame();
  EXPECT_LE(litRows(), oneLine) << "the speck's many lines drawn blown up";
}

// A font file that is not a font costs one line for the file, whatever sizes are asked, and
// the labels are left out; the rest is drawn.
TEST_F(SdlRenderTest, ABrokenFontIsSaidOnceAndOnlyTheLabelsAreLeftOut) {
  std::ofstream(root / "font/Quicksand-Bold.ttf", std::ios::trunc) << "not a font";
  for (float fontSize : {200.0f, 120.0f}) {
    auto& label = uiElement("Title", {540, 960}, {1000, 300}).AddComponent<Label>();
    label.text = "Yummy!";
    label.fontSize = fontSize;
  }
  sprite("red", {0, 0}, {2, 2});
  frame();
  frame();
  EXPECT_EQ(linesMentioning("Quicksand-Bold.ttf"), 1);
  EXPECT_EQ(pixel(54, 96), kRed);
  EXPECT_EQ(pixel(10, 90), kGreen) << "no text drawn";
}

// A translucent veil and a coloured label are drawn another way than tinted copies, and look
// the same: the veil blends by its alpha wherever it lies (upright, turned, half off screen),
// and the label's glyphs have its colour and alpha.
TEST_F(SdlRenderTest, VeilsAndColouredLabelsBlendAsATintWould) {
  const auto near = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; };
  auto& veil = uiElement("Veil", {540, 1500}, {1400, 400});  // screen y 22..62, wider than the screen
  veil.AddComponent<Image>().color = {1, 0, 0, 0.5f};
  auto& turned = uiElement("Turned", {540, 600}, {400, 400});  // about screen (54, 132)
  turned.AddComponent<Image>().color = {0, 0, 0, 0.5f};
  turned.setLocalEulerAngles({0, 0, 30});
  auto& label = uiElement("Title", {540, 960}, {1000, 300}).AddComponent<Label>();
  label.text = "Yummy!";
  label.fontSize = 200;
  label.color = {0, 0, 1, 0.5f};
  frame();
  EXPECT_PRED2(near, pixel(0, 26), (Rgb{128, 64, 0}));
  EXPECT_PRED2(near, pixel(107, 26), (Rgb{128, 64, 0}));
  EXPECT_EQ(pixel(50, 70), kGreen);
  EXPECT_PRED2(near, pixel(54, 132), (Rgb{0, 64, 0}));
  int lit = 0;
  for (int y = 81; y < 111; ++y)
    for (int x = 4; x < 104; ++x) {
      const Rgb c = pixel(x, y);
      if (c == kGreen) continue;
      ++lit;
      EXPECT_EQ(c.r, 0) << x << "," << y;
      EXPECT_LE(c.b, 130) << x << "," << y;  // at most half blue over the green
      EXPECT_LE(c.g, 128) << x << "," << y;
    }
  EXPECT_GT(lit, 100);
}

TEST_F(SdlRenderTest, ScreenshotIsAPngOfTheLastFrame) {
  sprite("red", {0, 0}, {2, 2});
  frame();
  const fs::path png = root / "shot.png";
  ASSERT_TRUE(backend->saveScreenshot(png.string()));
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, kWidth);
  EXPECT_EQ(loaded->h, kHeight);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  Uint8 r, g, b, a;
  SDL_GetRGBA(static_cast<const Uint32*>(rgba->pixels)[96 * rgba->pitch / 4 + 54], rgba->format, &r, &g, &b, &a);
  EXPECT_EQ((Rgb{r, g, b}), kRed);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);

  EXPECT_FALSE(backend->saveScreenshot((root / "no/such/dir/shot.png").string()));
  EXPECT_EQ(linesMentioning("shot.png"), 1);
}

TEST_F(SdlRenderTest, AScrolledGridIsClippedToItsMask) {
  // A 600 x 600 window (screen x 24..84, y 66..126) onto two columns of 300 x 300 cells, red
  // on the left and blue on the right, three rows, scrolled down by half a row.
  auto& window = uiElement("Window", {540, 960}, {600, 600});
  window.AddComponent<RectMask>();
  auto& view = window.AddComponent<ScrollView>();
  auto content = CreateUIObject("Cells", &window);
  content->GetComponent<RectTransform>()->setSizeDelta({600, 0});
  auto& grid = content->AddComponent<GridLayout>();
  grid.grid = {.columns = 2, .cell = {300, 300}};
  grid.fitHeight = true;
  view.setContent(*content->GetComponent<RectTransform>());
  for (int i = 0; i < 6; ++i)
    CreateUIObject("Cell", content.get())->AddComponent<Image>().sprite = i % 2 == 0 ? "red" : "blue";
  frame();
  view.setOffset({0, 150});
  frame();
  ASSERT_TRUE(backend->saveScreenshot((root / "clipped_grid.png").string()));

  EXPECT_EQ(pixel(39, 60), kGreen);   // the first row's upper half, scrolled out above the window
  EXPECT_EQ(pixel(39, 70), kRed);     // its lower half, in the window
  EXPECT_EQ(pixel(69, 70), kBlue);
  EXPECT_EQ(pixel(39, 100), kRed);    // the second row
  EXPECT_EQ(pixel(39, 120), kRed);    // the third row's upper half
  EXPECT_EQ(pixel(39, 130), kGreen);  // its lower half lies below the window
  EXPECT_EQ(pixel(20, 100), kGreen);  // beside the window
  EXPECT_EQ(pixel(88, 100), kGreen);
}

// A still background, blended discs over it and one sprite on top that moves every frame: the
// bottom of the frame stays the same, so it is drawn from the layer. A change to an object
// inside the layer must show in the very next frame, exactly as a full redraw draws it.
TEST_F(SdlRenderTest, AChangeInsideTheCachedLayerIsDrawnInTheNextFrameAsAFullRedrawDrawsIt) {
  struct Change {
    const char* what;
    std::function<void(SpriteRenderer& disc, GameObject& holder)> apply;
  };
  const std::vector<Change> changes{
      {"moved", [](SpriteRenderer& disc, GameObject&) { disc.gameObject().setLocalPosition({-1, 2, 0}); }},
      {"hidden", [](SpriteRenderer& disc, GameObject&) { disc.gameObject().SetActive(false); }},
      {"recoloured", [](SpriteRenderer& disc, GameObject&) { disc.color = {0, 0, 1, 1}; }},
      {"re-parented", [](SpriteRenderer& disc, GameObject& holder) { disc.gameObject().setParent(&holder, false); }},
  };
  // Without a layer kept (a window drawn straight), the same frames are drawn from the items.
  for (const bool kept : {true, false}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.what) + (kept ? ", over the layer" : ", no layer kept"));
      backend->renderer()->keepLayer(kept);
      std::vector<GameObject*> made;
      auto& ground = sprite("white", {0, 0}, {12, 12});
      made.push_back(&ground.gameObject());
      SpriteRenderer* target = nullptr;
      for (int i = 0; i < 4; ++i) {
        auto& disc = sprite("disc", {-1.5f + i, 1.0f * i - 2}, {4, 4}, 1);
        made.push_back(&disc.gameObject());
        if (i == 1) target = &disc;
      }
      auto holder = GameObject::Create("Holder");
      holder->setLocalPosition({2, -1, 0});
      made.push_back(holder.get());
      auto& mover = sprite("red", {0, 0}, {1, 1}, 5);
      made.push_back(&mover.gameObject());
      for (int i = 0; i < 4; ++i) {
        mover.gameObject().setLocalPosition({-3 + 0.5f * i, -3, 0});
        frame();
      }
      if (kept) {
        ASSERT_GT(backend->renderer()->itemsFromLayer(), 1u);  // the discs come from the layer
      } else {
        ASSERT_EQ(backend->renderer()->itemsFromLayer(), 0u);
      }

      change.apply(*target, *holder);
      mover.gameObject().setLocalPosition({2, -4, 0});
      frame();
      const std::vector<Rgb> next = picture();
      backend->renderer()->invalidate();
      frame();
      EXPECT_EQ(backend->renderer()->itemsFromLayer(), 0u);
      EXPECT_TRUE(next == picture());
      for (GameObject* object : made) Destroy(object);
      frame();
    }
  }
}

// A small sprite that turns and moves every frame, over a still scene drawn from the layer or
// drawn directly: only the part it leaves and enters is drawn again, and every picture is the
// one that drawing each frame whole makes.
TEST_F(SdlRenderTest, OnlyThePartThatChangedIsDrawnAgainAndLooksAsDrawingItWhole) {
  const auto play = [this](bool withLayer, bool partial) {
    backend->renderer()->setPartialPaint(partial);
    backend->renderer()->invalidate();
    std::vector<GameObject*> made;
    made.push_back(&sprite("white", {0, 0}, {12, 12}).gameObject());
    for (int i = 0; withLayer && i < 4; ++i) made.push_back(&sprite("disc", {-1.5f + i, 1.0f * i - 2}, {4, 4}, 1).gameObject());
    auto& glow = sprite("disc", {0, 0}, {1.5f, 0.8f}, 5);
    glow.color = {1, 0, 0, 0.6f};
    made.push_back(&glow.gameObject());
    glow.gameObject().setLocalEulerAngles({0, 0, 10});  // turned from the start: one raster size throughout
    frame();
    frame();
    std::vector<std::vector<Rgb>> pictures;
    for (int i = 1; i <= 6; ++i) {
      glow.gameObject().setLocalPosition({-1 + 0.3f * i, 0.5f, 0});
      glow.gameObject().setLocalEulerAngles({0, 0, 10 + 25.0f * i});
      frame();
      const SDL_Rect painted = backend->renderer()->paintedRegion();
      EXPECT_EQ(painted.w * painted.h < kWidth * kHeight / 2, partial) << "frame " << i;
      if (withLayer) {
        EXPECT_GT(backend->renderer()->itemsFromLayer(), 1u);
      }
      pictures.push_back(picture());
    }
    for (GameObject* object : made) Destroy(object);
    frame();
    return pictures;
  };
  for (const bool withLayer : {true, false}) {
    SCOPED_TRACE(withLayer ? "over the layer" : "drawn directly");
    const auto parts = play(withLayer, true);
    const auto wholes = play(withLayer, false);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(parts[i] == wholes[i]) << "frame " << i + 1;
    }
  }
}

TEST_F(SdlRenderTest, AnUnchangedFrameIsNotDrawnAgain) {
  auto& s = sprite("red", {0, 0}, {2, 2});
  frame();
  EXPECT_FALSE(backend->renderer()->draw(engine));
  s.color = {1, 1, 1, 0.5f};
  EXPECT_TRUE(backend->renderer()->draw(engine));
  EXPECT_FALSE(backend->renderer()->draw(engine));
  backend->renderer()->invalidate();
  EXPECT_TRUE(backend->renderer()->draw(engine));
}

// A scale tween would otherwise rasterise the art in every frame: while the size keeps
// changing the raster there is stands in, and once the size holds the art is rasterised again.
TEST_F(SdlRenderTest, ASizeThatKeepsChangingDrawsFromTheRasterThereUntilItHolds) {
  auto& s = sprite("disc", {0, 0}, {2, 2});
  frame();
  const std::size_t before = backend->renderer()->textures().size();
  for (int i = 1; i <= 12; ++i) {
    s.size = {2.0f + 0.15f * i, 2.0f + 0.15f * i};  // about 3 px more each frame, to not quite twice
    frame();
  }
  EXPECT_EQ(backend->renderer()->textures().size(), before);
  frame();  // the size held for two frames: rasterised at it
  EXPECT_EQ(backend->renderer()->textures().size(), before + 1);
  EXPECT_EQ(pixel(54, 96), (Rgb{255, 255, 0}));
}

// A loading bar's fill grows from nothing: a sliver blown up would show as nothing at all, so
// a raster stands in only up to twice its size.
TEST_F(SdlRenderTest, ArtGrowingFromNothingIsDrawnAsItselfAllTheWay) {
  auto& s = sprite("disc", {0, 0}, {0.05f, 0.05f});
  frame();
  for (int i = 1; i <= 20; ++i) {
    s.size = {0.05f + 0.4f * i, 0.05f + 0.4f * i};
    frame();
    if (s.size.x > 1) {
      EXPECT_EQ(pixel(54, 96), (Rgb{255, 255, 0})) << "at " << s.size.x << " units";
    }
  }
}

}  // namespace
