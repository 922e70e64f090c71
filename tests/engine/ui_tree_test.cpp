/*
 * Builds UI trees from declarative definitions under a test canvas and checks what comes out:
 * paths and names, components, grid layout, clicks, and the complaints raised for badly wired
 * trees. A definition such as kCalendar is plain data; instantiate turns it into objects and
 * returns a Subtree, through which the tests look elements up. The fixture swaps in an art lookup
 * that knows every name but one and puts the earlier one back afterwards. Complaints are counted
 * through check::Capture, so a test can provoke a wiring error and carry on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art_catalogue.h"
#include "engine/check.h"
#include "engine/engine.h"
#include "engine/grid_layout.h"
#include "engine/rect_mask.h"
#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"

namespace {

using namespace eng;

class UiTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
    canvas = CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    // Any name but "no_such_art" counts as existing art, so the trees need no real pictures and
    // one name is left to play the missing one.
    previousArt = art::setLookup([](std::string_view name) { return name != "no_such_art"; });
  }
  void TearDown() override {
    art::setLookup(previousArt);
    setUiTheme({});
  }

  Engine engine;
  std::shared_ptr<GameObject> canvas;
  art::Lookup previousArt;
};

// Collected starts hidden, so a fresh card shows Locked alone of its two pictures. The child names
// repeat on every card, which makes a bare "Locked" ambiguous across the calendar but unique
// inside one card.
UiNode dayCard(int day) {
  return ButtonDef{.name = "Day" + std::to_string(day),
                   .face = "day_card",
                   .place = {.size = {160, 250}},
                   .children = {ImageDef{.name = "Locked", .art = "day_locked"},
                                ImageDef{.name = "Collected", .art = "icon_tick", .hidden = true}}};
}

// Shared by both tests and instantiated more than once, so it has to stay constant. The grid is
// given height 0 and fitHeight, leaving its real height to be worked out from its rows.
const UiNode kCalendar = GroupDef{
    .name = "Calendar",
    .place = kFullScreen,
    .children = {LabelDef{.name = "Title", .text = "Ten Days"},
                 ScrollDef{.name = "Window",
                           .place = {.size = {800, 600}},
                           .content = {GridDef{.name = "Days",
                                               .place = {.size = {800, 0}},
                                               .grid = {.columns = 5, .cell = {160, 250}},
                                               .fitHeight = true,
                                               .items = repeat(10, [](int i) { return dayCard(i + 1); })}}}}};

TEST_F(UiTreeTest, InstantiateBuildsTheTreeAndFindsWithinItsOwnSubtree) {
  // Another tree with the same names is not reached by this one's lookup.
  const Subtree other = instantiate(*canvas, kCalendar);
  const Subtree calendar = instantiate(*canvas, kCalendar);
  EXPECT_NE(&calendar.root(), &other.root());
  EXPECT_EQ(calendar.root().parent(), canvas.get());

  EXPECT_EQ(calendar.get<Label>("Title").text, "Ten Days");
  GameObject& day3 = calendar["Window/Days/Day3"];
  EXPECT_TRUE(day3.isChildOf(calendar.root()));
  EXPECT_EQ(&calendar["Day3"], &day3);  // a bare name that is unique
  EXPECT_FALSE(calendar["Window/Days/Day3/Collected"].activeSelf());
  EXPECT_EQ(calendar.get<Image>("Window/Days/Day3/Locked").sprite, "day_locked");
  EXPECT_TRUE(calendar["Window"].GetComponent<RectMask>());
  EXPECT_EQ(calendar.get<ScrollView>("Window").content(),
            calendar["Window/Days"].GetComponent<RectTransform>());

  // A scope finds only inside its element, with paths from it.
  const Subtree day = calendar.scope("Window/Days/Day7");
  EXPECT_EQ(&day.root(), &calendar["Window/Days/Day7"]);
  EXPECT_EQ(&day["Collected"], &calendar["Window/Days/Day7/Collected"]);  // unique within the scope
  EXPECT_FALSE(day.has("Title"));

  // The grid places the cards.
  engine.step(1 / 60.f);
  // Ten cards in 5 columns make 2 rows of 250, hence 500. The step above is needed first, because
  // the definition itself says 0.
  EXPECT_FLOAT_EQ(calendar["Window/Days"].GetComponent<RectTransform>()->rectSize().y, 500);
  int taps = 0;
  calendar.get<Button>("Window/Days/Day3").onClick.AddListener([&taps] { ++taps; });
  calendar.get<Button>("Window/Days/Day3").Click();
  EXPECT_EQ(taps, 1);
}

TEST_F(UiTreeTest, WiringErrorsAreRefused) {
  struct Case {
    const char* what;
    UiNode tree;
    const char* complaint;
  };
  // Each tree holds a single mistake, so the count of one below also shows that no mistake is
  // reported twice.
  const std::vector<Case> cases{
      {"duplicate sibling name",
       GroupDef{.name = "Panel", .children = {ImageDef{.name = "Star"}, ImageDef{.name = "Star"}}},
       "two elements named \"Star\" under \"Panel\""},
      {"missing art", GroupDef{.name = "Panel", .children = {ImageDef{.name = "Star", .art = "no_such_art"}}},
       "no art \"no_such_art\" for \"Star\""},
      {"missing button face", ButtonDef{.name = "Go", .face = "no_such_art"}, "no art \"no_such_art\""},
      {"nameless element", GroupDef{.name = "Panel", .children = {LabelDef{.text = "hi"}}}, "needs a name"},
      {"button without a face", ButtonDef{.name = "Go"}, "has no face"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that every case counts from zero.
    check::Capture capture;
    instantiate(*canvas, c.tree);
    EXPECT_EQ(capture.count(), 1) << c.what;
    EXPECT_NE(capture.last().find(c.complaint), std::string::npos) << c.what << ": " << capture.last();
  }

  // Lookups of names the tree lacks, or that are not unique, are wiring errors too.
  const Subtree calendar = instantiate(*canvas, kCalendar);
  // Starts after the calendar is built, so the three complaints can come only from the lookups
  // below: a missing path, an ambiguous name, and a component that the Title label does not have.
  check::Capture capture;
  GameObject& standIn = calendar["Window/Days/Day11"];
  EXPECT_FALSE(standIn.activeSelf());  // release builds go on with a hidden stand-in
  calendar["Locked"];                  // ten cards have one
  calendar.get<Slider>("Title");
  EXPECT_EQ(capture.count(), 3);
}

}  // namespace
