/*
 * Checks the order ticket over the gathering popup and in the washing and cooking scenes: that it
 * shows the stored foods and spice level, ticks the foods already gathered and covers no control.
 * The helpers at the top read the ticket's state and its screen rectangle, and both fixtures share
 * them. The gathering test taps its way in from the main menu, while the kitchen tests take a
 * scene builder and a play function as parameter. That play function calls back after each step,
 * so the cover check is repeated as controls come and go. The order has to be in PlayerPrefs
 * before the ticket is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "kitchen/order_ticket.h"
#include "kitchen_scene_test_support.h"
#include "order_test_support.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_builders.h"
#include "unlocks/food_table.h"

namespace {

using eng::GameObject;

// Rectangles that merely touch do not overlap: spans 0 to 10 and 10 to 20 fail the strict
// comparison 10 < 10.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Gives null both when the scene has no ticket and when the ticket or one of its parents is
// switched off.
OrderTicket* shownTicket(eng::Engine& engine) {
  auto* ticket = engine.FindObjectOfType<OrderTicket>();
  return ticket && ticket->gameObject().activeInHierarchy() ? ticket : nullptr;
}

// The controls a finger can reach under the ticket now: buttons and sliders by their rectangle,
// the world's enabled touch areas by points of the ticket's rectangle 8 px apart.
std::vector<std::string> controlsUnderTheTicket(eng::Engine& engine) {
  std::vector<std::string> under;
  auto* ticket = shownTicket(engine);
  // The placeholder keeps a missing ticket from passing as a ticket that covers nothing, since
  // callers compare the result with an empty list.
  if (!ticket) return {"(no ticket shown)"};
  const eng::Rect place = ticket->gameObject().GetComponent<eng::RectTransform>()->screenRect();
  for (auto* control : engine.FindObjectsOfType<eng::Selectable>())
    if (auto* rect = control->gameObject().GetComponent<eng::RectTransform>(); rect && overlap(rect->screenRect(), place))
      under.push_back(control->gameObject().name);
  const auto* camera = eng::Camera::main();
  for (auto* area : engine.FindObjectsOfType<eng::TouchArea>()) {
    if (!area->isActiveAndEnabled() || !camera) continue;
    bool hit = false;
    // Touch areas live in world space, so points of the ticket are converted instead of comparing
    // rectangles. A ticket 100 px wide is probed at offsets 0, 8 and so on up to 96, and both
    // loops end at the first hit.
    for (float y = place.y; y <= place.y + place.height && !hit; y += 8)
      for (float x = place.x; x <= place.x + place.width && !hit; x += 8)
        hit = area->contains(camera->ScreenToWorldPoint({x, y}).xy());
    if (hit) under.push_back(area->gameObject().name);
  }
  return under;
}

// Has one entry per slot, with -1 for an empty one, so positions are kept.
std::vector<int> shownFoods(const OrderTicket& ticket) {
  std::vector<int> foods;
  for (int slot = 0; slot < OrderTicket::kSlots; ++slot) foods.push_back(ticket.shownFood(slot));
  return foods;
}

// What the child sees: a picture per slot that names a food (none for the others), the count.
void expectShows(const OrderTicket& ticket, const std::vector<int>& foods, int spice) {
  // `foods` needs an entry for each slot, because the loop below indexes it by slot number.
  EXPECT_EQ(shownFoods(ticket), foods);
  for (int slot = 0; slot < OrderTicket::kSlots; ++slot) {
    auto* picture = ticket.Foods[slot].get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->gameObject().activeSelf(), foods[slot] >= 0) << "slot " << slot;
    if (foods[slot] >= 0) {
      EXPECT_EQ(picture->sprite, content::food(foods[slot]).art) << "slot " << slot;
    }
  }
  EXPECT_EQ(ticket.shownSpiceLevel(), spice);
  // A spice level of 0 means none is known, and the ticket then shows empty text rather than "0".
  EXPECT_EQ(ticket.SpiceCount->text, spice ? std::to_string(spice) : "");
}

std::vector<bool> ticks(const OrderTicket& ticket) {
  std::vector<bool> ticked;
  for (int slot = 0; slot < OrderTicket::kSlots; ++slot) {
    // What the ticket reports must match the tick object on screen. As activeInHierarchy also
    // depends on the parents, this holds only while the ticket itself is shown.
    EXPECT_EQ(ticket.Ticks[slot]->activeInHierarchy(), ticket.ticked(slot)) << "slot " << slot;
    ticked.push_back(ticket.ticked(slot));
  }
  return ticked;
}

// --- In the gathering popup.

struct GatheringTicketTest : order_test_support::MainMenuTest {
  GatheringTicketTest() {
    PlayerPrefs::SetString("Firsttime", "no");  // the calendar does not open by itself meanwhile
    PlayerPrefs::SetInt("tutorialsetup", 0);
    PlayerPrefs::SetInt("firstentry", 0);
    // Six unlocked foods leave at least three that the order does not ask for, and the test needs
    // one of those.
    PlayerPrefs::SetIntList("foodlist", {0, 1, 2, 3, 4, 5});
    openMainMenu();
  }
  void accept() {
    tap("Open_Oder");
    tap("SwitchScene");
    tap("Close_Requirement");
  }
  // The buttons count from one, so food 0 is "GenerateFood1". There is no settle time, so a caller
  // can look while the food is still moving.
  void add(int food) { tap("GenerateFood" + std::to_string(food + 1), 0); }
  void land() { run(1.5f); }  // the hop and the move onto the tray
};

TEST_F(GatheringTicketTest, ShowsTheAcceptedOrderAndTicksEachOfItsFoodsOnceOnTheTray) {
  EXPECT_EQ(shownTicket(engine), nullptr) << "no order accepted yet";
  accept();
  OrderTicket* ticket = shownTicket(engine);
  ASSERT_NE(ticket, nullptr);
  // The order was drawn at random, so the expected foods are read from the store instead of being
  // written into the test.
  const std::vector<int> order = PlayerPrefs::GetIntList("ChoiceList");
  ASSERT_EQ(order.size(), 3u);
  expectShows(*ticket, order, PlayerPrefs::GetInt("SpiceLevel"));
  EXPECT_EQ(ticks(*ticket), std::vector<bool>(3, false));
  EXPECT_EQ(controlsUnderTheTicket(engine), std::vector<std::string>{});

  // Finds the lowest food the order lacks: for {0, 2, 5} that is 1. With three foods in the order
  // it is at most 3, so it is among the unlocked ones.
  int other = 0;
  while (std::find(order.begin(), order.end(), other) != order.end()) ++other;
  add(other);
  land();
  EXPECT_EQ(ticks(*ticket), std::vector<bool>(3, false)) << "a food the customer did not ask for";

  // Taking the middle food first shows that a tick follows the food's slot and not the order in
  // which foods arrive.
  add(order[1]);
  EXPECT_EQ(ticks(*ticket), std::vector<bool>(3, false)) << "still on its way to the tray";
  land();
  EXPECT_EQ(ticks(*ticket), (std::vector<bool>{false, true, false}));

  // The second food is added while the first is still on its way, and both have to be ticked in
  // the end.
  add(order[0]);
  add(order[2]);
  land();
  EXPECT_EQ(ticks(*ticket), std::vector<bool>(3, true));
  EXPECT_EQ(controlsUnderTheTicket(engine), std::vector<std::string>{}) << "with the tick button and the remove controls";

  tap("DeleteFood" + std::to_string(order[1] + 1));
  EXPECT_EQ(ticks(*ticket), (std::vector<bool>{true, false, true}));

  // Shown again, it shows the order stored then.
  tap("Close_IngredentPopup");
  // order[1] was just removed, while these three still lie on the tray. The new list is fully
  // gathered from the start, though its foods sit in different slots than before.
  const std::vector<int> next = {order[2], other, order[0]};
  PlayerPrefs::SetIntList("ChoiceList", next);
  ui().Open_IngredentPopup();
  run(0.5f);
  // The ticket is the same object as before, so it has to take in the new order when shown again,
  // not only when it is created.
  ASSERT_EQ(shownTicket(engine), ticket);
  expectShows(*ticket, next, PlayerPrefs::GetInt("SpiceLevel"));
  EXPECT_EQ(ticks(*ticket), (std::vector<bool>{true, true, true})) << "the pieces stayed on the tray";
}

// --- In the washing and cooking scenes.

struct KitchenScene {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* label;
  const char* name;
  void (*build)();
  // Plays the scene to its end, calling `look` after each step.
  void (*play)(kitchen_test::KitchenSceneTest& test, const std::function<void(const char* step)>& look);
};

// GoogleTest picks this up when it prints a parameter; without it a failure would show the bytes
// of the struct.
void PrintTo(const KitchenScene& scene, std::ostream* out) { *out << scene.label; }

void playWashing(kitchen_test::KitchenSceneTest& test, const std::function<void(const char*)>& look) {
  test.tap(test.object("Tap"));
  test.run(2.5f);
  // A failed ASSERT leaves only this function, not the test that called it, so the caller's own
  // checks still run.
  ASSERT_TRUE(test.object("Bar").activeInHierarchy());
  look("the basin full, the scrubber and its bar shown");
}

void playCooking(kitchen_test::KitchenSceneTest& test, const std::function<void(const char*)>& look) {
  test.tap(test.object("Btn"));
  test.run(0.7f);
  look("the oil bottle in");
  auto& bottle = test.object("Glass Bottle Oil");
  test.engine.input().pointerDown(test.screenOf(bottle));
  test.run(2.2f);
  // The bottle's place is looked up again for the release, as it need not be where it was when
  // pressed.
  test.engine.input().pointerUp(test.screenOf(bottle));
  test.run(1.2f);
  look("the spice bottle in");
  for (int shake = 0; shake < 3; ++shake) {
    test.tap(test.object("Spiece Bottle"));
    test.run(0.5f);
    look("the spice tick in");
  }
  test.run(1.5f);
  look("the tray in");
  // The pieces are collected before any is tapped, so the walk over the tray's children is
  // finished by the time a tap can change them.
  std::vector<GameObject*> pieces;
  for (auto& child : test.object("Tray").children())
    if (child->tag == "food") pieces.push_back(child.get());
  for (auto* piece : pieces) {
    test.tap(*piece);
    test.run(0.4f);
  }
  test.run(7);
  // Makes sure the buttons have arrived at height 400; a look taken while they were still sliding
  // would miss them in their final place.
  ASSERT_NEAR(test.object("Btn_Delever").GetComponent<eng::RectTransform>()->anchoredPosition().y, 400, 1);
  look("the way-out buttons up");
}

struct KitchenTicketTest : kitchen_test::KitchenSceneTest, ::testing::WithParamInterface<KitchenScene> {
  // GetParam is static and set before the fixture is built, so it can already be used to
  // initialise the base.
  KitchenTicketTest() : KitchenSceneTest(GetParam().name, GetParam().build) {}
};

TEST_P(KitchenTicketTest, ShowsTheOrderTicksTheGatheredFoodsAndCoversNoControl) {
  PlayerPrefs::SetIntList("ChoiceList", {4, 9, 11});
  PlayerPrefs::SetInt("SpiceLevel", 2);
  // The position is the food and the value its number of pieces: one of food 0 and two of food 9.
  // Only 9 is in the order, so the middle slot alone is ticked, and two pieces still make one
  // tick.
  PlayerPrefs::SetIntList("TotalfoodHold", {1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0});
  open();
  OrderTicket* ticket = shownTicket(engine);
  ASSERT_NE(ticket, nullptr);
  expectShows(*ticket, {4, 9, 11}, 2);
  EXPECT_EQ(ticks(*ticket), (std::vector<bool>{false, true, false}));
  // The message is evaluated only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();

  const auto clear = [this](const char* step) {
    EXPECT_EQ(controlsUnderTheTicket(engine), std::vector<std::string>{}) << step;
  };
  clear("at the start");
  GetParam().play(*this, clear);
  ASSERT_EQ(shownTicket(engine), ticket) << "shown to the end";
  EXPECT_EQ(ticks(*ticket), (std::vector<bool>{false, true, false})) << "the foods in the pan stay ticked";
}

// Every TEST_P of this fixture runs once per scene, including the one defined below.
INSTANTIATE_TEST_SUITE_P(WashingAndCooking, KitchenTicketTest,
                         ::testing::Values(KitchenScene{"Washing", "3_Wash Scene", scenes::buildWashScene, playWashing},
                                           KitchenScene{"Cooking", "4_Cook", scenes::buildCookScene, playCooking}),
                         [](const ::testing::TestParamInfo<KitchenScene>& scene) { return std::string(scene.param.label); });

// A damaged or missing order in the store shows what can be shown, with a line for what cannot.
TEST_P(KitchenTicketTest, ShowsOnlyTheStoredFoodsAndSpiceLevelItCanDraw) {
  struct Case {
    const char* choice;  // the stored text, nullptr for absent
    int spice;           // the stored value, 0 for absent
    std::vector<int> shown;
    int shownSpice;
    std::vector<std::string> complaints;  // the error lines' beginnings
  };
  // An absent value is no error. In the third case 40 and -1 leave their slots empty, 3 keeps the
  // third, and 7 is beyond the last slot and dropped without complaint. A spice level outside 1 to
  // 3 is shown as none.
  const std::vector<Case> cases = {
      {nullptr, 0, {-1, -1, -1}, 0, {}},
      {"{\"list\":[5]}", 3, {5, -1, -1}, 3, {}},
      {"{\"list\":[40,-1,3,7]}", 7, {-1, -1, 3}, 0,
       {"\"ChoiceList\" names foods the order ticket has no picture for, left out: 40, -1",
        "\"SpiceLevel\" holds 7, not 1 to 3"}},
      {"not a list", -2, {-1, -1, -1}, 0, {"", "\"SpiceLevel\" holds -2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice ? c.choice : "(absent)");
    MemoryPreferenceStore fresh;
    PlayerPrefs::Use(&fresh);
    if (c.choice) PlayerPrefs::SetString("ChoiceList", c.choice);
    if (c.spice) PlayerPrefs::SetInt("SpiceLevel", c.spice);
    // Cleared just before the scene opens, so the count below covers this case alone.
    errors.clear();
    open();
    OrderTicket* ticket = shownTicket(engine);
    ASSERT_NE(ticket, nullptr);
    expectShows(*ticket, c.shown, c.shownSpice);
    EXPECT_EQ(ticks(*ticket), std::vector<bool>(3, false));
    ASSERT_EQ(errors.size(), c.complaints.size());
    // rfind from position 0 tests for a beginning. The empty text in the last case matches any
    // line, so there only the number of lines counts.
    for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(c.complaints[i], 0), 0u) << errors[i];
    PlayerPrefs::Use(&store);
  }
}

}  // namespace
