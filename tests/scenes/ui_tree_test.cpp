/*
 * Checks how a tree of node definitions becomes live UI objects and how these are found again.
 * instantiate builds a tree under a parent and returns a Subtree, which is asked for elements by a
 * path from its root or by a bare name that occurs once in it. One test follows a ten-day calendar
 * through building, lookup, layout and clicks; the other captures the complaints raised by faulty
 * trees and failed lookups. The fixture replaces the art lookup with one that knows every name
 * except "no_such_art", so no real pictures are needed.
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
#include "scenes/bind_click.h"
#include "scenes/ui_tree.h"

namespace {

using namespace scenes;
using eng::GameObject;

class UiTreeTest : public ::testing::Test {
 protected:
  // The empty scene is loaded before the canvas is created, so the canvas has a scene with nothing
  // else in it.
  void SetUp() override {
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
    canvas = eng::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    previousArt = eng::art::setLookup([](std::string_view name) { return name != "no_such_art"; });
  }
  // The lookup is shared by the whole process, so the earlier one is put back for the tests that
  // follow.
  void TearDown() override { eng::art::setLookup(previousArt); }

  eng::Engine engine;
  std::shared_ptr<GameObject> canvas;
  eng::art::Lookup previousArt;
};

// Each card has the same two child names, so "Locked" is ambiguous in the whole calendar but
// unique within the scope of one day.
Node dayCard(int day) {
  return ButtonDef{.name = "Day" + std::to_string(day),
                   .face = "day_card",
                   .place = {.size = {160, 250}},
                   .children = {ImageDef{.name = "Locked", .art = "day_locked"},
                                ImageDef{.name = "Collected", .art = "icon_tick", .hidden = true}}};
}

// The grid is given a height of 0 and fitHeight, so its real height has to come from the layout.
// repeat counts from 0, hence the i + 1 that names the cards Day1 to Day10.
const Node kCalendar = GroupDef{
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

  EXPECT_EQ(calendar.get<eng::Label>("Title").text, "Ten Days");
  GameObject& day3 = calendar["Window/Days/Day3"];
  EXPECT_TRUE(day3.isChildOf(calendar.root()));
  EXPECT_EQ(&calendar["Day3"], &day3);  // a bare name that is unique
  EXPECT_FALSE(calendar["Window/Days/Day3/Collected"].activeSelf());
  EXPECT_EQ(calendar.get<eng::Image>("Window/Days/Day3/Locked").sprite, "day_locked");
  EXPECT_TRUE(calendar["Window"].GetComponent<eng::RectMask>());
  EXPECT_EQ(calendar.get<eng::ScrollView>("Window").content(),
            calendar["Window/Days"].GetComponent<eng::RectTransform>());

  // A scope finds only inside its element, with paths from it.
  const Subtree day = calendar.scope("Window/Days/Day7");
  EXPECT_EQ(&day.root(), &calendar["Window/Days/Day7"]);
  EXPECT_EQ(&day["Collected"], &calendar["Window/Days/Day7/Collected"]);  // unique within the scope
  EXPECT_FALSE(day.has("Title"));

  // The grid places the cards; the binding helper reaches the target while it lives.
  engine.step(1 / 60.f);
  // Ten cards in five columns make two rows, and 2 x 250 = 500. The frame before this is needed,
  // as the definition itself says 0.
  EXPECT_FLOAT_EQ(calendar["Window/Days"].GetComponent<eng::RectTransform>()->rectSize().y, 500);
  int taps = 0;
  struct Counter : eng::Component {
    // The total is kept outside the component, so it can still be read after the component is
    // destroyed.
    int* taps = nullptr;
    void Tap(int by) { *taps += by; }
  };
  auto& counter = calendar.root().AddComponent<Counter>();
  counter.taps = &taps;
  // The bound 3 is handed to Tap as its argument, so a single click brings taps to 3.
  bindClick(calendar.get<eng::Button>("Window/Days/Day3"), counter, &Counter::Tap, 3);
  calendar.get<eng::Button>("Window/Days/Day3").Click();
  EXPECT_EQ(taps, 3);
  calendar.root().DestroyComponent(counter);
  engine.step(1 / 60.f);
  // The button still exists but its target is gone. The click must do nothing, so taps stays at 3
  // and does not become 6.
  calendar.get<eng::Button>("Window/Days/Day3").Click();
  EXPECT_EQ(taps, 3);
}

TEST_F(UiTreeTest, WiringErrorsAreRefused) {
  struct Case {
    const char* what;
    Node tree;
    const char* complaint;
  };
  const std::vector<Case> cases{
      {"duplicate sibling name",
       GroupDef{.name = "Panel", .children = {ImageDef{.name = "Star"}, ImageDef{.name = "Star"}}},
       "two elements named \"Star\" under \"Panel\""},
      {"missing art", GroupDef{.name = "Panel", .children = {ImageDef{.name = "Star", .art = "no_such_art"}}},
       "no art \"no_such_art\" for \"Star\""},
      {"missing button face", ButtonDef{.name = "Go", .face = "no_such_art"}, "no art \"no_such_art\""},
      {"nameless element", GroupDef{.name = "Panel", .children = {LabelDef{.text = "hi"}}}, "needs a name"},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so the count belongs to that tree alone. Expecting exactly 1 also
    // rules out follow-up complaints from the same mistake.
    eng::check::Capture capture;
    instantiate(*canvas, c.tree);
    EXPECT_EQ(capture.count(), 1) << c.what;
    EXPECT_NE(capture.last().find(c.complaint), std::string::npos) << c.what << ": " << capture.last();
  }

  // Lookups of names the tree lacks, or that are not unique, are wiring errors too.
  const Subtree calendar = instantiate(*canvas, kCalendar);
  // Set up after the calendar is built, so the three complaints counted below come from the
  // lookups: a path that does not exist, a name that is not unique, and a component that the
  // element lacks.
  eng::check::Capture capture;
  GameObject& standIn = calendar["Window/Days/Day11"];
  EXPECT_FALSE(standIn.activeSelf());  // release builds go on with a hidden stand-in
  calendar["Locked"];                  // ten cards have one
  // "Title" exists but is a label, so it is the slider that cannot be found.
  calendar.get<eng::Slider>("Title");
  EXPECT_EQ(capture.count(), 3);
}

}  // namespace
