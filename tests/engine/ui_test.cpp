#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "engine/ui_raycast.h"

namespace {

using namespace eng;
constexpr float kFrame = 1 / 60.f;

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
    canvasObject = CreateUIObject("Canvas", nullptr);
    canvas = &canvasObject->AddComponent<Canvas>();
  }

  // Without a parent the element goes under the fixture's canvas. The returned reference outlives
  // the local shared pointer, so it relies on the parent keeping the object alive.
  RectTransform& element(const std::string& name, GameObject* parent, Vec2 size, Vec2 position = {}) {
    auto object = CreateUIObject(name, parent ? parent : canvasObject.get());
    auto& rect = *object->GetComponent<RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
  }

  static PointerEvent at(Vec2 screen) { return PointerEvent{screen, {}, {}}; }

  Engine engine;
  std::shared_ptr<GameObject> canvasObject;
  Canvas* canvas = nullptr;
};

TEST_F(UiTest, RectsFollowAnchorsPivotAndParents) {
  auto& centred = element("centred", nullptr, {200, 100}, {100, 50});
  // The centre is at (540 + 100, 960 - 50) = (640, 910); taking off half the size gives the corner
  // (540, 860).
  expectRect(centred.screenRect(), {540, 860, 200, 100});  // y up: +50 is 50 px higher on screen

  auto& stretched = element("stretched", nullptr, {-100, -100});
  // With the anchors apart, the size is added to the span between them: 1080 - 100 = 980 wide,
  // which leaves 50 on each side.
  stretched.anchorMin = {0, 0};
  stretched.anchorMax = {1, 1};
  expectRect(stretched.screenRect(), {50, 50, 980, 1820});
  EXPECT_EQ(stretched.rectSize(), (Vec2{980, 1820}));

  auto& corner = element("corner", nullptr, {100, 50}, {10, 20});
  corner.anchorMin = corner.anchorMax = {0, 0};
  corner.pivot = {0, 0};
  // The pivot is the bottom-left corner, placed 20 above the bottom edge at y 1900, so the top is
  // at 1900 - 50 = 1850.
  expectRect(corner.screenRect(), {10, 1850, 100, 50});

  // A top-right bar with a child filling its right half, inset by 10.
  auto& bar = element("bar", nullptr, {400, 200}, {-20, -20});
  bar.anchorMin = bar.anchorMax = {1, 1};
  bar.pivot = {1, 1};
  auto& half = element("half", &bar.gameObject(), {-20, -20});
  // The anchors span the right 200 of the bar's 400. With -20 added to each dimension the child is
  // 180 by 180, centred at (960, 120).
  half.anchorMin = {0.5f, 0};
  half.anchorMax = {1, 1};
  expectRect(bar.screenRect(), {660, 20, 400, 200});
  expectRect(half.screenRect(), {870, 30, 180, 180});

  // The node's scale and turn apply about the pivot.
  half.gameObject().setLocalScale({0.5f, 0.5f, 1});
  // Halving about the centre (960, 120) gives 90 by 90, starting at 960 - 45 = 915 and 120 - 45 =
  // 75.
  expectRect(half.screenRect(), {915, 75, 90, 90});
  centred.gameObject().setLocalEulerAngles({0, 0, 90});
  // screenRect gives the upright box around the turned element, so a quarter turn swaps width and
  // height about (640, 910).
  expectRect(centred.screenRect(), {590, 810, 100, 200});
  EXPECT_TRUE(centred.containsScreenPoint({600, 820}));
  EXPECT_FALSE(centred.containsScreenPoint({545, 865}));  // inside the unturned rect only
}

TEST_F(UiTest, CanvasFitsOtherScreensWithBars) {
  struct Case {
    Vec2 screen;
    float scale;
    Rect canvasRect;
  };
  // The scale is the smaller of width / 1080 and height / 1920, so the whole canvas fits. For the
  // square screen that is 1080 / 1920 = 0.5625, the canvas is 607.5 wide, and each bar takes (1080
  // - 607.5) / 2 = 236.25.
  const Case cases[] = {
      {{1080, 1080}, 0.5625f, {236.25f, 0, 607.5f, 1080}},  // square: bars left and right
      {{540, 1920}, 0.5f, {0, 480, 540, 960}},              // narrow: bars above and below
      {{720, 1280}, 2.f / 3.f, {0, 0, 720, 1280}},          // 9:16 fills
  };
  auto& full = element("full", nullptr, {});
  full.stretchToParent();
  auto& button = element("button", nullptr, {200, 100}, {0, 100});
  for (const auto& c : cases) {
    // No step follows the change, so the scale and the rectangles must be worked out from the
    // current screen size when they are asked for.
    engine.screenSize = c.screen;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    expectRect(canvas->screenRect(), c.canvasRect);
    expectRect(full.screenRect(), c.canvasRect);
    const Vec2 centre = c.canvasRect.center();
    // The button's centre is 100 above the canvas centre and its half height is 50, so its top is
    // 150 canvas units above, times the scale.
    expectRect(button.screenRect(), {centre.x - 100 * c.scale, centre.y - 150 * c.scale, 200 * c.scale, 100 * c.scale});
  }
}

TEST_F(UiTest, RaycastIsTopmostFirstAcrossCanvasesAndSkipsNonTargets) {
  auto& background = element("background", nullptr, {1080, 1920});
  background.gameObject().AddComponent<Image>();
  auto& panel = element("panel", &background.gameObject(), {400, 400});
  panel.gameObject().AddComponent<Image>();
  // The caption, the decoration, the hidden image and the blocked one all cover the centre, and
  // each is left out for its own reason: a plain label, a cleared raycastTarget, an inactive
  // object, and a group that lets rays through.
  element("caption", &panel.gameObject(), {400, 400}).gameObject().AddComponent<Label>();
  element("decoration", &panel.gameObject(), {400, 400}).gameObject().AddComponent<Image>().raycastTarget = false;
  auto& hidden = element("hidden", &panel.gameObject(), {400, 400});
  hidden.gameObject().AddComponent<Image>();
  hidden.gameObject().SetActive(false);
  auto& blocked = element("blocked", &panel.gameObject(), {400, 400});
  blocked.gameObject().AddComponent<Image>();
  blocked.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  auto& knob = element("knob", &panel.gameObject(), {50, 50});
  knob.gameObject().AddComponent<Slider>();  // takes hits without any graphic

  // A later-built canvas that sorts below the first one, and one that sorts above.
  auto low = CreateUIObject("LowCanvas", nullptr);
  low->AddComponent<Canvas>().sortingOrder = -1;
  element("under", low.get(), {1080, 1920}).gameObject().AddComponent<Image>();
  auto top = CreateUIObject("TopCanvas", nullptr);
  top->AddComponent<Canvas>().sortingOrder = 5;
  element("toast", top.get(), {100, 100}).gameObject().AddComponent<Image>();

  auto names = [&](Vec2 point) {
    std::vector<std::string> out;
    for (auto* hit : RaycastUI(engine, point)) out.push_back(hit->name);
    return out;
  };
  // Canvases are ordered by sortingOrder and not by when they were built, and within a canvas a
  // child comes before its parent.
  EXPECT_EQ(names({540, 960}), (std::vector<std::string>{"toast", "knob", "panel", "background", "under"}));
  // 140 below the centre is outside the 50 px knob and the 100 px toast but still inside the 400
  // px panel.
  EXPECT_EQ(names({540, 1100}), (std::vector<std::string>{"panel", "background", "under"}));
  EXPECT_EQ(names({10, 10}), (std::vector<std::string>{"background", "under"}));
  canvasObject->SetActive(false);
  EXPECT_EQ(names({540, 960}), (std::vector<std::string>{"toast", "under"}));
}

TEST_F(UiTest, AnElementScaledToNothingTakesNoHits) {
  // A panel shrunk away by its closing animation stays shown but must not catch taps anywhere.
  auto& panel = element("panel", nullptr, {400, 400});
  element("button", &panel.gameObject(), {100, 100}, {0, 150}).gameObject().AddComponent<Button>();
  panel.gameObject().setLocalScale({0, 0, 0});
  EXPECT_TRUE(RaycastUI(engine, {540, 960}).empty());
  EXPECT_TRUE(RaycastUI(engine, {10, 10}).empty());
  panel.gameObject().setLocalScale({1, 1, 1});
  // At full size the button's centre is at 960 - 150 = 810. The panel has no graphic or widget of
  // its own, so the button is the single hit.
  ASSERT_EQ(RaycastUI(engine, {540, 810}).size(), 1u);
}

TEST_F(UiTest, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
  auto& rect = element("button", nullptr, {200, 100});
  auto& button = rect.gameObject().AddComponent<Button>();
  rect.gameObject().AddComponent<Image>();
  std::vector<int> calls;
  button.onClick.AddListener([&] { calls.push_back(1); });
  button.onClick.AddListener([&] { calls.push_back(2); });
  const Vec2 inside{540, 960}, outside{540, 1500};

  button.OnPointerDown(at(inside));
  button.OnPointerUp(at(inside));
  // The listeners ran once each, in the order they were added.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  calls.clear();
  button.OnPointerDown(at(inside));
  button.OnPointerUp(at(outside));  // slid off before letting go
  button.OnPointerUp(at(inside));   // a release without a press
  EXPECT_TRUE(calls.empty());

  // Covered by a popup between press and release: the release is not over the button.
  auto& cover = element("cover", nullptr, {400, 400});
  // The cover is a later sibling, so it lies on top. The handlers are called directly here, so the
  // button itself has to find out what is topmost at the release point.
  cover.gameObject().AddComponent<Image>();
  button.OnPointerDown(at(inside));
  button.OnPointerUp(at(inside));
  EXPECT_TRUE(calls.empty());
  cover.gameObject().SetActive(false);

  button.interactable = false;
  button.OnPointerDown(at(inside));
  button.OnPointerUp(at(inside));
  // Click obeys interactable as well, although no pointer is involved.
  button.Click();
  EXPECT_TRUE(calls.empty());
  button.interactable = true;
  button.Click();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

// Small art keeps its size; its touch rectangle grows about its centre to the least size
// asked for (in the element's own units, so a scaled panel scales it too), never shrinks.
TEST_F(UiTest, ATouchRectangleGrowsAroundSmallArtAndTakesTheTapsThere) {
  auto& rect = element("small", nullptr, {60, 200});
  rect.gameObject().AddComponent<Button>();
  rect.gameObject().AddComponent<Image>();
  rect.minTouchSize = {120, 120};
  expectRect(rect.screenRect(), {510, 860, 60, 200});
  expectRect(rect.touchScreenRect(), {480, 860, 120, 200});
  const Vec2 besideTheArt{485, 960};
  EXPECT_FALSE(rect.containsScreenPoint(besideTheArt));
  ASSERT_EQ(RaycastUI(engine, besideTheArt).size(), 1u);
  EXPECT_TRUE(RaycastUI(engine, {475, 960}).empty());

  rect.gameObject().setLocalScale({0.5f, 0.5f, 1});
  expectRect(rect.touchScreenRect(), {510, 910, 60, 100});

  int clicks = 0;
  rect.gameObject().GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  rect.gameObject().setLocalScale({1, 1, 1});
  engine.step(kFrame);
  engine.input().pointerDown(besideTheArt);
  engine.step(kFrame);
  engine.input().pointerUp(besideTheArt);
  engine.step(kFrame);
  EXPECT_EQ(clicks, 1);
}

// A press on a button that waits (not interactable) is answered by the game's hook, once, and
// clicks nothing; an interactable button never calls it.
TEST_F(UiTest, APressOnAWaitingButtonIsAnsweredAndClicksNothing) {
  auto& rect = element("waiting", nullptr, {200, 200});
  auto& button = rect.gameObject().AddComponent<Button>();
  rect.gameObject().AddComponent<Image>();
  int clicks = 0, answered = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Button::answerRefusedPress = [&](Button& refused) { answered += &refused == &button; };
  button.interactable = false;
  button.OnPointerDown(at({540, 960}));
  button.OnPointerUp(at({540, 960}));
  button.interactable = true;
  button.OnPointerDown(at({540, 960}));
  button.OnPointerUp(at({540, 960}));
  Button::answerRefusedPress = nullptr;
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TapThroughInputReachesTheButtonNotTheImageOnIt) {
  auto& rect = element("button", nullptr, {300, 300});
  int clicks = 0;
  rect.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  rect.gameObject().AddComponent<Image>();
  // The icon is a target of its own and lies on top, but it has no pointer handling, so the press
  // must be passed up to the button. The pressed tint then goes to the image on the button's
  // object.
  element("icon", &rect.gameObject(), {100, 100}).gameObject().AddComponent<Image>();
  engine.step(kFrame);
  engine.input().pointerDown({540, 960});  // on the icon
  engine.step(kFrame);
  EXPECT_TRUE(rect.gameObject().GetComponent<Button>()->isPressed());
  EXPECT_EQ(rect.gameObject().GetComponent<Image>()->tint, (Color{0.78f, 0.78f, 0.78f, 1}));
  // Let go 20 px away from the press on each axis but still inside the button, which must count as
  // a click.
  engine.input().pointerUp({560, 980});
  engine.step(kFrame);
  EXPECT_EQ(clicks, 1);
}

// A day button that switches itself off when tapped must not stay grey from the press.
TEST_F(UiTest, AButtonSwitchedOffByItsOwnClickDropsItsPressedLook) {
  auto& rect = element("button", nullptr, {300, 300});
  auto& image = rect.gameObject().AddComponent<Image>();
  auto& button = rect.gameObject().AddComponent<Button>();
  // Disables the button in the middle of handling its own release, so the pressed tint has to be
  // cleared even though the button is off by the end of that release.
  button.onClick.AddListener([&] { button.setEnabled(false); });
  engine.step(kFrame);
  engine.input().pointerDown({540, 960});
  engine.step(kFrame);
  ASSERT_EQ(image.tint, (Color{0.78f, 0.78f, 0.78f, 1}));
  engine.input().pointerUp({540, 960});
  engine.step(kFrame);
  EXPECT_FALSE(button.enabled());
  EXPECT_EQ(image.tint, (Color{1, 1, 1, 1}));
}

TEST_F(UiTest, SliderClampsAndFollowsTheDrag) {
  auto& rect = element("slider", nullptr, {400, 40});  // spans x 340..740 on screen
  auto& slider = rect.gameObject().AddComponent<Slider>();
  auto& fill = element("fill", &rect.gameObject(), {});
  fill.stretchToParent();
  // The fill rectangle shows the value by moving its right anchor, and the fill image by its
  // fillAmount. Both get the same fraction, 7 / 10 = 0.7 for a value of 7.
  slider.fillRect = &fill;
  // A bar's art keeps its size and shows its part up to the value.
  auto& bar = element("bar", &rect.gameObject(), {}).gameObject().AddComponent<Image>();
  slider.fillImage = &bar;
  slider.minValue = 0;
  slider.maxValue = 10;
  std::vector<float> changes;
  slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  struct Case {
    float set;
    bool whole;
    float expected;
  };
  // The cases run in order on one slider, and each changes the value, so each adds one entry to
  // changes: 25 is cut to 10, -3 to 0, and 4.4 becomes 4 once whole numbers are on.
  for (const Case& c : {Case{25, false, 10}, Case{-3, false, 0}, Case{4.4f, false, 4.4f}, Case{4.4f, true, 4}}) {
    slider.wholeNumbers = c.whole;
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
  }
  EXPECT_EQ(changes, (std::vector<float>{10, 0, 4.4f, 4}));
  slider.setValue(4);  // unchanged: no notification
  // Skips the listeners but must still refresh the fill, which the two checks below read.
  slider.SetValueWithoutNotify(7);
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_FLOAT_EQ(slider.value(), 7);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.7f);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.7f);

  slider.wholeNumbers = false;
  // (440 - 340) / 400 = 0.25 of the range 0 to 10 gives 2.5, which is why whole numbers are
  // switched off first.
  slider.OnPointerDown(at({440, 960}));  // a quarter along
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  // The press is held although the pointer has left the bar. Height is ignored, and (900 - 340) /
  // 400 = 1.4 is cut to 1.
  slider.OnPointerDrag(at({900, 700}));  // past the right end
  EXPECT_FLOAT_EQ(slider.value(), 10);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 1);
  slider.OnPointerUp(at({900, 700}));
  slider.OnPointerDrag(at({340, 960}));  // no longer pressed
  EXPECT_FLOAT_EQ(slider.value(), 10);

  slider.interactable = false;
  // The left end would mean 0, so staying at 10 shows that the press was ignored.
  slider.OnPointerDown(at({340, 960}));
  EXPECT_FLOAT_EQ(slider.value(), 10);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  auto& groupObject = element("group", nullptr, {1080, 400});
  auto& group = groupObject.gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // Centres 300 apart with a width of 200 keep the toggles from overlapping, so a tap at one
    // centre cannot hit a neighbour.
    auto& rect = element("t" + std::to_string(i), &groupObject.gameObject(), {200, 200}, {-300.f + 300.f * i, 0});
    auto& toggle = rect.gameObject().AddComponent<Toggle>();
    toggle.setGroup(&group);
    toggles.push_back(&toggle);
  }
  std::vector<bool> changes;
  toggles[0]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  auto tap = [&](int i) {
    const Vec2 centre = toggles[i]->gameObject().GetComponent<RectTransform>()->screenRect().center();
    toggles[i]->OnPointerDown(at(centre));
    toggles[i]->OnPointerUp(at(centre));
  };
  tap(0);
  tap(0);  // the one that is on stays on
  tap(2);
  EXPECT_EQ((std::vector<bool>{toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}),
            (std::vector<bool>{false, false, true}));
  // The first toggle reports just its real changes: on at its first tap, nothing at the second,
  // and off when the third toggle takes over.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // From here a tap on the toggle that is on may turn it off and leave the group with none on.
  group.allowSwitchOff = true;
  tap(2);
  EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(UiTest, PopupIntroRunsWhileGameTimeIsStoppedAndEndsAtRest) {
  auto& rect = element("popup", nullptr, {600, 600});
  auto& popup = rect.gameObject().AddComponent<PopupAnimator>();
  // Set before the first step, so that the automatic intro does not run and the one started below
  // is the first.
  popup.playIntroOnEnable = false;
  engine.step(kFrame);
  engine.time().timeScale = 0;
  int ended = 0;
  popup.PlayIntro(0.1f, [&] { ++ended; });
  EXPECT_EQ(rect.gameObject().localScale().x, 0);  // hidden during the delay
  float largest = 0;
  // 30 frames are 0.5 s of real time, enough for the 0.1 s delay and the pop, while game time
  // stands still.
  for (int i = 0; i < 30; ++i) {
    engine.step(kFrame);
    largest = std::max(largest, rect.gameObject().localScale().x);
  }
  EXPECT_GT(largest, 1.02f);  // the pop overshoots
  EXPECT_EQ(rect.gameObject().localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(popup.isPlaying());
  EXPECT_EQ(ended, 1);

  popup.PlayOutro(0, [&] { ++ended; });
  for (int i = 0; i < 20; ++i) engine.step(kFrame);
  EXPECT_EQ(rect.gameObject().localScale().x, 0);
  EXPECT_EQ(ended, 2);

  // On game time it waits for the clock.
  popup.unscaledTime = false;
  // The scale of game time is still 0, so this intro stays at its first pose, with the element at
  // scale 0.
  popup.PlayIntro();
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  EXPECT_TRUE(popup.isPlaying());
  EXPECT_EQ(rect.gameObject().localScale().x, 0);
}

// A popup closed and at once opened again (two announcements in a row) must stay open.
TEST_F(UiTest, APopupShownWhileItClosesOpensAgainInsteadOfHiding) {
  auto& rect = element("popup", nullptr, {600, 600});
  auto& popup = rect.gameObject().AddComponent<PopupAnimator>();
  // Lets the automatic first intro finish, so that the outro starts from the resting pose.
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  // This callback would hide the popup at the end of the outro. Showing the popup again must drop
  // it along with the outro, or the object would be switched off after it had reopened.
  popup.PlayOutro(0, [&] { rect.gameObject().SetActive(false); });
  engine.step(kFrame);
  popup.Show();
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  EXPECT_TRUE(rect.gameObject().activeSelf());
  EXPECT_EQ(rect.gameObject().localScale(), (Vec3{1, 1, 1}));

  rect.gameObject().SetActive(false);
  popup.Show();  // a hidden one simply shows with its intro
  EXPECT_TRUE(rect.gameObject().activeSelf());
  EXPECT_TRUE(popup.isPlaying());
}

// A second tap on a confirm button while its popup closes would confirm twice; the world of
// buttons beneath the closing panel stays covered too.
TEST_F(UiTest, APanelOnItsWayOutTakesNoTapsUntilItOpensAgain) {
  int beneath = 0, confirms = 0;
  auto& under = element("beneath", nullptr, {800, 800});
  under.gameObject().AddComponent<Image>();
  under.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++beneath; });
  auto& panel = element("popup", nullptr, {600, 600});
  panel.gameObject().AddComponent<Image>();
  auto& popup = panel.gameObject().AddComponent<PopupAnimator>();
  popup.duration = 1;  // long enough to tap through it
  auto& confirm = element("confirm", &panel.gameObject(), {300, 150});
  confirm.gameObject().AddComponent<Image>();
  confirm.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++confirms; });
  for (int i = 0; i < 70; ++i) engine.step(kFrame);
  const Vec2 onConfirm{540, 960};
  auto tapAt = [&](Vec2 screen) {
    engine.input().pointerDown(screen);
    engine.step(kFrame);
    engine.input().pointerUp(screen);
    engine.step(kFrame);
  };
  tapAt(onConfirm);
  EXPECT_EQ(confirms, 1);

  engine.input().pointerDown(onConfirm);  // pressed while open, released once it closes
  engine.step(kFrame);
  popup.PlayOutro(0.2f, [&] { panel.gameObject().SetActive(false); });
  engine.input().pointerUp(onConfirm);
  engine.step(kFrame);
  tapAt(onConfirm);  // in the outro's delay
  for (int i = 0; i < 15; ++i) engine.step(kFrame);
  tapAt(onConfirm);  // moving
  tapAt({540, 1160});  // on the panel, beside the button
  EXPECT_TRUE(popup.isPlaying());
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(beneath, 0);

  popup.Show();  // opened again before the end
  for (int i = 0; i < 70; ++i) engine.step(kFrame);
  tapAt(onConfirm);
  EXPECT_EQ(confirms, 2);
  EXPECT_TRUE(panel.gameObject().activeSelf());
}

// An ad card over a world button that reads the pointer itself: the card's taps are its own.
TEST_F(UiTest, APressOnATouchShieldIsHiddenFromThePointerQueriesUntilItsRelease) {
  auto& card = element("card", nullptr, {600, 600});
  card.gameObject().AddComponent<TouchShield>();
  element("picture", &card.gameObject(), {300, 300}).gameObject().AddComponent<Image>();
  element("veil", &card.gameObject(), {600, 600}).gameObject().AddComponent<Image>();
  engine.step(kFrame);
  auto& input = engine.input();
  struct Seen {
    bool down, held, up;
  };
  auto tapAt = [&](Vec2 screen) {
    std::vector<Seen> frames;
    input.pointerDown(screen);
    engine.step(kFrame);
    frames.push_back({input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)});
    input.pointerUp(screen);
    engine.step(kFrame);
    frames.push_back({input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)});
    return frames;
  };
  for (Vec2 onCard : {Vec2{540, 960}, Vec2{300, 720}}) {
    const auto frames = tapAt(onCard);
    EXPECT_FALSE(frames[0].down);
    EXPECT_TRUE(frames[0].held) << "whoever waits for the release still sees the pointer down";
    EXPECT_FALSE(frames[1].up);
  }
  const auto beside = tapAt({540, 100});
  EXPECT_TRUE(beside[0].down);
  EXPECT_TRUE(beside[1].up);
  card.gameObject().SetActive(false);
  EXPECT_TRUE(tapAt({540, 960})[0].down);
}

TEST_F(UiTest, PopupKindsAndShowing) {
  auto& rect = element("panel", nullptr, {600, 300}, {0, 200});
  auto& popup = rect.gameObject().AddComponent<PopupAnimator>();
  // Must be chosen before the first step, because that is when the automatic intro starts.
  popup.animation = PopupAnimation::SlideFromBottom;
  engine.step(kFrame);  // first showing: the intro starts from below
  EXPECT_LT(rect.anchoredPosition().y, -1000);
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  // The slide has to end exactly on the position the panel was laid out with, not on the centre of
  // its parent.
  EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 200}));

  // A replaced animation drops its callback; the outro of a hidden panel ends at once.
  bool introEnded = false, outroEnded = false;
  popup.animation = PopupAnimation::Fade;
  popup.PlayIntro(0, [&] { introEnded = true; });
  engine.step(kFrame);
  // The test adds no CanvasGroup, so the popup must have supplied the one it fades.
  const float midway = rect.gameObject().GetComponent<CanvasGroup>()->alpha;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  rect.gameObject().SetActive(false);
  // Needs no step: on an inactive object the outro sets its end pose and calls back before
  // PlayOutro returns, and the intro it replaces stays silent.
  popup.PlayOutro(0, [&] { outroEnded = true; });
  EXPECT_FALSE(introEnded);
  EXPECT_TRUE(outroEnded);
  EXPECT_EQ(rect.gameObject().GetComponent<CanvasGroup>()->alpha, 0);
  popup.playIntroOnEnable = false;
  // The outro left alpha at 0, so enabling without an intro has to restore the resting look, or
  // the panel would be active but invisible.
  rect.gameObject().SetActive(true);  // shown without an intro: straight in place
  EXPECT_EQ(rect.gameObject().GetComponent<CanvasGroup>()->alpha, 1);
}

}  // namespace
