/*
 * Tests the layout grids, the clipping mask, the scroll view and the toggle tabs by building a
 * small UI in a live engine, stepping frames and reading back screen rectangles and offsets. The
 * fixture makes one list the content of one scroll view, so the grid sets the list's height and
 * that height sets how far the view can scroll. Pointer and wheel events are posted to the
 * engine's input, and their effect is checked after a step. The last test needs no UI: it checks
 * how a wiring error is reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/check.h"
#include "engine/engine.h"
#include "engine/grid_layout.h"
#include "engine/input.h"
#include "engine/rect_mask.h"
#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "engine/ui_raycast.h"

namespace {

using namespace eng;
constexpr float kFrame = 1 / 60.f;

// A 1080 x 1920 screen, so canvas units are pixels. A 400 x 300 window in the middle of the
// screen (x 340..740, y 810..1110 on screen) scrolls a list of two 200 x 100 columns.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
    canvas = CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    window = CreateUIObject("Window", canvas.get());
    window->GetComponent<RectTransform>()->setSizeDelta({400, 300});
    window->AddComponent<RectMask>();
    view = &window->AddComponent<ScrollView>();
    list = CreateUIObject("List", window.get());
    auto& listRect = *list->GetComponent<RectTransform>();
    // The height starts at 0 because fitHeight below lets the grid set it from its rows: 5 items
    // in 2 columns make 3 rows, 300 high.
    listRect.setSizeDelta({400, 0});
    grid = &list->AddComponent<GridLayout>();
    grid->grid = {.columns = 2, .cell = {200, 100}};
    grid->fitHeight = true;
    view->setContent(listRect);
  }

  Button& addItem() {
    // The name is built before the object joins the list, so numbering starts at Item0 and follows
    // the order of the children.
    auto item = CreateUIObject("Item" + std::to_string(list->children().size()), list.get());
    item->AddComponent<Image>();
    auto& button = item->AddComponent<Button>();
    // The listener holds its own copy of the name, so it needs no pointer back to the item.
    button.onClick.AddListener([this, name = item->name] { clicked.push_back(name); });
    return button;
  }
  // Ends with a step so that the cells are placed and the list's height, and with it the scroll
  // range, is current when a test reads them.
  void addItems(int n) {
    for (int i = 0; i < n; ++i) addItem();
    engine.step(kFrame);
  }
  // The name must belong to an object that Find can return, as the result is used without a check.
  Rect rectOf(const std::string& name) { return engine.Find(name)->GetComponent<RectTransform>()->screenRect(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  // Presses at `from`, moves by `by` in `steps` frames, releases there.
  void drag(Vec2 from, Vec2 by, int steps) {
    // The press gets a frame of its own before the moves, and so does each move, so the finger has
    // a steady speed: {0, -150} in 3 steps is 50 px a frame.
    engine.input().pointerDown(from);
    engine.step(kFrame);
    for (int i = 1; i <= steps; ++i) {
      // Positions are computed from the start point rather than added up, so the last one, with i
      // equal to steps, is exactly from + by and the release adds no jump.
      engine.input().pointerMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      engine.step(kFrame);
    }
    engine.input().pointerUp(from + by);
    engine.step(kFrame);
  }

  // Declared before the object pointers, so it is destroyed after they have let go.
  Engine engine;
  std::shared_ptr<GameObject> canvas, window, list;
  ScrollView* view = nullptr;
  GridLayout* grid = nullptr;
  std::vector<std::string> clicked;
};

// Compares field by field, so a failure names the side that is off, and allows a thousandth of a
// pixel for float arithmetic.
void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(LayoutTest, GridPlacesActiveChildrenInRowsWithSpacingAndPadding) {
  addItems(5);
  expectRect(rectOf("Item0"), {340, 810, 200, 100});
  // Index 3 in two columns is row 1, column 1: x 340 + 200, y 810 + 100.
  expectRect(rectOf("Item3"), {540, 910, 200, 100});
  EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->rectSize().y, 300);  // three rows

  // From here cells repeat every 150 + 20 = 170 px across and 80 + 10 = 90 px down, starting 15 px
  // in and 5 px down.
  grid->grid = {.columns = 2, .cell = {150, 80}, .spacing = {20, 10}, .padding = {.left = 15, .top = 5, .bottom = 7}};
  engine.Find("Item1")->SetActive(false);  // a hidden cell leaves no hole
  engine.step(kFrame);
  // With Item1 hidden the order is 0, 2, 3, 4, so Item2 moves up to row 0, column 1 and Item4 to
  // row 1, column 1. Two rows are left, which gives the height of 182 below.
  expectRect(rectOf("Item2"), {340 + 15 + 170, 815, 150, 80});
  expectRect(rectOf("Item4"), {340 + 15 + 170, 815 + 90, 150, 80});
  EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->rectSize().y, 5 + 80 + 10 + 80 + 7);
}

TEST_F(LayoutTest, MaskIgnoresHitsOutsideItsRectangle) {
  addItems(10);  // rows 3 and 4 lie below the window
  // Item8 is in row 4, at y 1210..1310, past the window's bottom edge at 1110.
  const Vec2 shown = rectOf("Item0").center(), hidden = rectOf("Item8").center();
  // Shows that the point does lie in the item's own rectangle, so the empty hit list below is due
  // to the mask and not to a badly chosen point.
  ASSERT_TRUE(engine.Find("Item8")->GetComponent<RectTransform>()->containsScreenPoint(hidden));
  EXPECT_EQ(RaycastUI(engine, shown).front()->name, "Item0");
  EXPECT_TRUE(RaycastUI(engine, hidden).empty());

  // Asserted first because the next line dereferences the result. The canvas has no mask on or
  // above it, so it gets no clip rectangle.
  ASSERT_TRUE(ClipRectOf(*engine.Find("Item8")));
  expectRect(*ClipRectOf(*engine.Find("Item8")), {340, 810, 400, 300});
  EXPECT_FALSE(ClipRectOf(*canvas));
}

TEST_F(LayoutTest, DraggingScrollsWithinBoundsAndTheButtonUnderTheFingerIsNotClicked) {
  addItems(10);  // 500 high in a 300 window: the offset runs 0..200
  EXPECT_EQ(view->maxOffset(), (Vec2{0, 200}));

  // A fixed screen point, (440, 960), taken while the offset is 0. It lies over Item2 again once
  // the offset is back at 0, which the tap at the end relies on.
  const Vec2 onItem = rectOf("Item2").center();
  drag(onItem, {0, -120}, 6);  // finger up: later rows come into view, and the fling goes on
  EXPECT_GE(view->offset().y, 120);
  EXPECT_TRUE(clicked.empty());
  frames(120);  // the fling after a drag ends at a bound or at rest
  EXPECT_LE(view->offset().y, 200);

  // setOffset clamps at once, without a step: 1000 becomes 200 and -50 becomes 0.
  view->setOffset({0, 1000});
  EXPECT_EQ(view->offset(), (Vec2{0, 200}));
  view->setOffset({0, -50});
  EXPECT_EQ(view->offset(), (Vec2{0, 0}));

  // A tap that does not move still reaches the button.
  engine.input().pointerDown(onItem);
  engine.input().pointerUp(onItem);
  engine.step(kFrame);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Item2"}));
}

TEST_F(LayoutTest, ASliderInsideTheViewKeepsItsDrag) {
  addItems(10);
  auto slider = CreateUIObject("Volume", engine.Find("Item0"));
  // As large as the cell it sits in, so the press meets the slider before the item's button.
  slider->GetComponent<RectTransform>()->setSizeDelta({200, 100});
  slider->AddComponent<Image>();
  auto& volume = slider->AddComponent<Slider>();
  engine.step(kFrame);
  // The diagonal gives both controls something to follow: 80 px up for the list, 80 px right for
  // the slider.
  drag(rectOf("Volume").center(), {80, -80}, 4);
  EXPECT_EQ(view->offset().y, 0);       // the list did not move
  EXPECT_GT(volume.value(), 0.5f);      // the slider followed the finger
}

TEST_F(LayoutTest, AFlingSlowsDownAndStopsAtTheBound) {
  addItems(40);  // 20 rows: 2000 high, offset 0..1700
  drag(rectOf("Item0").center(), {0, -150}, 3);  // fast: 50 px a frame
  // Read right after the release, so growth over the next ten frames, with no finger down, comes
  // from the fling alone.
  const float released = view->offset().y;
  ASSERT_GT(view->velocity().y, 0);
  frames(10);
  const float afterTen = view->offset().y;
  EXPECT_GT(afterTen, released);
  const float speedEarly = view->velocity().y;
  frames(10);
  EXPECT_LT(view->velocity().y, speedEarly);  // slows down
  // Ten seconds of frames, after which the speed must be exactly 0 and not just small.
  frames(600);
  EXPECT_EQ(view->velocity().y, 0);
  EXPECT_LE(view->offset().y, 1700);

  // Game time stopped (a popup is open): the fling still runs on real time.
  view->setOffset({0, 0});
  engine.time().timeScale = 0;
  drag(rectOf("Item0").center(), {0, -150}, 3);
  const float frozen = view->offset().y;
  frames(5);
  EXPECT_GT(view->offset().y, frozen);
}

TEST_F(LayoutTest, WheelScrollsTheViewUnderThePointerAndSnapSettlesOnRows) {
  addItems(10);
  // The centre of the window.
  engine.input().pointerMove({540, 960});
  engine.input().wheel(-1);  // towards the player: later rows
  engine.step(kFrame);
  EXPECT_FLOAT_EQ(view->offset().y, 160);
  // One notch moved the list 160 px, so three notches back would be 480; the view stops at 0
  // instead.
  engine.input().wheel(3);
  engine.step(kFrame);
  EXPECT_FLOAT_EQ(view->offset().y, 0);

  engine.input().pointerMove({100, 100});  // outside the window
  engine.input().wheel(-1);
  engine.step(kFrame);
  EXPECT_FLOAT_EQ(view->offset().y, 0);

  // Equal to the row height, so the view comes to rest with a row at the window's top edge.
  view->snap = 100;
  engine.input().pointerDown({540, 960});
  engine.step(kFrame);
  for (int i = 1; i <= 60; ++i) {  // slowly, 130 px over a second
    // About 2.2 px a frame, so little speed is left at the release. The 130 px travelled are
    // nearer to row 1 at 100 than to row 2 at 200, hence the 100 expected below.
    engine.input().pointerMove({540, 960 - 130.0f * static_cast<float>(i) / 60});
    engine.step(kFrame);
  }
  engine.input().pointerUp({540, 830});
  frames(120);
  EXPECT_FLOAT_EQ(view->offset().y, 100);
}

TEST_F(LayoutTest, VirtualGridMakesOnlyTheCellsInView) {
  // The fixture's grid fits the height of the same list, so it goes before the virtual grid takes
  // over. The `grid` pointer must not be used from here on.
  list->DestroyComponent(*grid);
  auto& virtualGrid = list->AddComponent<VirtualGrid>();
  virtualGrid.grid = {.columns = 1, .cell = {400, 100}};
  virtualGrid.count = 30000;
  std::vector<int> bound;
  virtualGrid.makeCell = [](GameObject& parent) -> GameObject& {
    auto cell = CreateUIObject("Card", &parent);
    cell->AddComponent<Image>();
    // The local pointer ends here; the reference stays good because the parent holds the cell
    // among its children.
    return *cell;
  };
  virtualGrid.bindCell = [&bound](GameObject&, int index) { bound.push_back(index); };
  engine.step(kFrame);
  EXPECT_EQ(list->GetComponent<RectTransform>()->rectSize().y, 3000000);
  EXPECT_EQ(virtualGrid.cellCount(), 3u);  // three rows fill the window exactly
  EXPECT_EQ(bound, (std::vector<int>{0, 1, 2}));

  // The window now covers 250..550 of the list.
  view->setOffset({0, 250});  // rows 2..5 show, 2 and 5 in part
  bound.clear();
  engine.step(kFrame);
  EXPECT_LE(virtualGrid.cellCount(), 4u);
  std::vector<int> shown;
  // Cells are reused, so their order among the children says nothing about their rows. Hidden ones
  // are skipped, and the indexes are sorted before they are compared.
  for (auto& child : list->children())
    if (child->activeSelf()) {
      shown.push_back(virtualGrid.boundIndex(*child));
      // Row 2, for example, belongs at 810 + 200 - 250 = 760, with its upper half above the
      // window.
      EXPECT_NEAR(child->GetComponent<RectTransform>()->screenRect().y,
                  810 + 100.0f * static_cast<float>(shown.back()) - 250, 1e-2);
    }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5}));

  // 3000000 - 300 = 2999700, which puts the bottom of row 29999 on the window's bottom edge.
  view->setOffset({0, view->maxOffset().y});
  engine.step(kFrame);
  EXPECT_LE(virtualGrid.cellCount(), 4u);
  int last = -1;
  for (auto& child : list->children())
    if (child->activeSelf()) last = std::max(last, virtualGrid.boundIndex(*child));
  EXPECT_EQ(last, 29999);
}

TEST_F(LayoutTest, TabsShowThePageOfTheToggleThatIsOn) {
  // The group sits on the window while tabs and pages hang under the canvas: a toggle joins
  // through setGroup, not through its place in the tree.
  auto& group = window->AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<std::shared_ptr<GameObject>> pages;
  for (int i = 0; i < 3; ++i) {
    auto tab = CreateUIObject("Tab" + std::to_string(i), canvas.get());
    pages.push_back(CreateUIObject("Page" + std::to_string(i), canvas.get()));
    auto& toggle = tab->AddComponent<Toggle>();
    toggle.page = pages.back();
    toggle.setGroup(&group);
    tabs.push_back(&toggle);
  }
  std::vector<int> selected;
  group.onSelected.AddListener([&selected](int tab) { selected.push_back(tab); });
  group.select(1);
  EXPECT_EQ(group.selected(), 1);
  EXPECT_FALSE(pages[0]->activeSelf());
  EXPECT_TRUE(pages[1]->activeSelf());
  EXPECT_FALSE(pages[2]->activeSelf());

  // Switching a toggle on directly has the same effect as select: the former tab's page is hidden
  // and the listener hears the new index, once for each change.
  tabs[2]->setIsOn(true);
  EXPECT_EQ(group.selected(), 2);
  EXPECT_FALSE(pages[1]->activeSelf());
  EXPECT_TRUE(pages[2]->activeSelf());
  EXPECT_EQ(selected, (std::vector<int>{1, 2}));

  group.select(7);  // out of range, and switching all off is not allowed: nothing changes
  EXPECT_EQ(group.selected(), 2);
}

TEST(Check, WiringErrorsGoToTheHandlerWithFileAndLine) {
  Engine engine;
  engine.registerScene("A", [] {});
  engine.LoadSceneNow(0);
  auto parent = GameObject::Create("Parent");
  auto child = GameObject::Create("Child", parent.get());
  // Collects reports while it is in scope, which lets the test carry on past an error that is
  // otherwise fatal here.
  eng::check::Capture capture;
  parent->setParent(child.get());  // a cycle
  EXPECT_EQ(capture.count(), 1);
  EXPECT_NE(capture.last().find("object.cpp:"), std::string::npos);
  EXPECT_NE(capture.last().find("Parent cannot become a child of its own subtree"), std::string::npos);
  // The refused call leaves the tree as it was.
  EXPECT_EQ(child->parent(), parent.get());
  EXPECT_TRUE(eng::check::fatal());  // tests stop on wiring errors
}

}  // namespace
