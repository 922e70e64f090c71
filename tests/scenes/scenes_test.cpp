#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "daily/calendar_table.h"
#include "daily/time_system.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/rect_mask.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "kitchen/gathering_items_spawner.h"
#include "platform/device.h"
#include "platform/local_ad_card.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_list.h"
#include "scenes/scene_sounds.h"
#include "serving/eating_controller.h"
#include "serving/progress_manager.h"
#include "shell/intro_scene.h"
#include "shell/loading_controller.h"
#include "shell/start_up_screen.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/sound_manager.h"
#include "toolkit/voice.h"
#include "ui/parental_gate.h"
#include "ui/ui_controller.h"
#include "unlocks/food_table.h"
#include "unlocks/item_info_manager.h"
#include "unlocks/outfit_table.h"

#include "scene_test_support.h"

namespace {

// Walks from the object itself up through its parents, so a sprite anywhere below one of the three
// props counts too: a piece whose parent is the tray is excused together with the tray.
bool slidesIn(const eng::GameObject& object) {
  for (const eng::GameObject* o = &object; o; o = o->parent())
    if (o->name == "Glass Bottle Oil" || o->name == "Spiece Bottle" || o->name == "Tray") return true;
  return false;
}

using eng::GameObject;

using scene_test::kSceneOrder;
using scene_test::ScenesTest;

TEST_F(ScenesTest, RegistersTheEightScenesInFlowOrder) {
  std::vector<std::string> names;
  for (const auto& scene : engine.scenes()) names.push_back(scene.name);
  EXPECT_EQ(names, kSceneOrder);
}

// The scenes are loaded one after another in the same engine, so the single GameManager demanded
// below also shows that opening a further scene does not leave a second one behind.
TEST_F(ScenesTest, EverySceneBuildsWithItsServicesCameraAndBackground) {
  for (int position = 0; position < static_cast<int>(kSceneOrder.size()); ++position) {
    SCOPED_TRACE(kSceneOrder[position]);
    // Starts each scene with an empty list, so an error is reported under the scene that caused
    // it.
    errors.clear();
    build(position);
    EXPECT_EQ(engine.activeSceneIndex(), position);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    EXPECT_EQ(engine.FindObjectsOfType<GameManager>().size(), 1u);
    auto* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().position(), (eng::Vec3{0, 0, -10}));
    // Half the height of the view: 2 x 9.6 = 19.2, the height the background is checked against
    // below.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);

    // The whole sound list in number order, every clip present.
    auto* sounds = engine.FindObjectOfType<Larkspur::SoundManager>();
    ASSERT_NE(sounds, nullptr);
    // The sizes have to agree before the loop, which uses one index for both lists.
    ASSERT_EQ(sounds->Sounds.size(), scenes::kSoundClipNames.size());
    for (size_t i = 0; i < sounds->Sounds.size(); ++i) {
      ASSERT_TRUE(sounds->Sounds[i] && sounds->Sounds[i]->clip);
      EXPECT_EQ(sounds->Sounds[i]->clip->name, scenes::kSoundClipNames[i]);
    }
    auto* music = Larkspur::BackGroundMusic::Instance();
    ASSERT_TRUE(music && music->Music && music->Music->clip);
    EXPECT_EQ(music->Music->clip->name, scenes::kMusicClipName);

    // The background fills the 10.8 x 19.2 view and every other picture lies on top of it,
    // inside the view, except the cooking props that slide in when their step comes.
    auto* background = object("Background");
    ASSERT_NE(background, nullptr);
    const auto& backdrop = *background->GetComponent<eng::SpriteRenderer>();
    EXPECT_FLOAT_EQ(backdrop.size.x, 10.8f);
    EXPECT_FLOAT_EQ(backdrop.size.y, 19.2f);
    // Hidden sprites are included, so a picture that is shown only later must already have its
    // proper order and place.
    for (auto* sprite : engine.FindObjectsOfType<eng::SpriteRenderer>(true)) {
      if (sprite == &backdrop) continue;
      SCOPED_TRACE(sprite->gameObject().name);
      // Stands before the slidesIn exception, so the sliding props may lie outside the view but
      // still have to be drawn above the background.
      EXPECT_GT(sprite->sortingOrder, backdrop.sortingOrder);
      if (slidesIn(sprite->gameObject())) continue;
      const eng::Vec3 at = sprite->gameObject().position();
      // The view is centred on zero, so its half width is 10.8 / 2 = 5.4 and its half height 19.2
      // / 2 = 9.6. The sprite's position is tested, not its edges, so a picture may reach past the
      // border.
      EXPECT_LE(std::abs(at.x), 5.4f);
      EXPECT_LE(std::abs(at.y), 9.6f);
    }
  }
}

// One row of a lookup table: a scene's position in kSceneOrder and the exact names to look for
// there.
struct NamedObjects {
  int position;
  std::vector<std::string> names;
};

TEST_F(ScenesTest, EverySceneHoldsTheObjectsTheGameFindsByName) {
  // The odd spellings have to stay as they are: object compares whole names, so changing one here
  // alone makes its lookup fail.
  const std::vector<NamedObjects> table = {
      {0, {"Title", "StartUpSCreen", "MobAdsNetwork"}},
      {1, {"LoadingBar", "Loading_Text", "Loading_AdText", "LoadingController"}},
      {2,
       {"Keeper", "male", "female", "CashBar_Ui", "txCash", "MainMenuBar", "Open_Setting", "Open_ShopPopup",
        "Open_DressPopup", "open", "Open_CustmerReviePopup", "Takeoder_Ui", "Open_Oder"}},
      {3, {"Basin", "WaterLayer", "Tap", "TapObjcet", "RotatorObject", "Roatator", "Bar"}},
      {4, {"Stove", "Btn", "Pan", "OilLayerInPan", "Glass Bottle Oil", "Spiece Bottle", "Tray", "TimeBar"}},
      {5, {"Keeper", "Dish"}},
      {6, {"Keeper", "Charater_1", "Charater_2", "Eye_1", "Eye_2", "Mouth_Pos", "Dish"}},
      {7, {"Keeper", "MessagePopUp", "TextArea", "NextBtn", "SpawnPointChash", "txCash"}},
  };
  for (const auto& scene : table) {
    SCOPED_TRACE(kSceneOrder[scene.position]);
    build(scene.position);
    // An expectation rather than an assertion, so one run reports every name a scene lacks.
    for (const auto& name : scene.names) EXPECT_NE(object(name), nullptr) << name;
  }
}

// The wardrobe's choices, dress 3, hair 2, hat 4 and table 2, on the keeper and the stall
// table of every scene that shows them.
TEST_F(ScenesTest, TheKeeperAndTheTableWearTheChosenLooksWhereverTheyStand) {
  struct Shows {
    int position;
    bool keeper, table;
  };
  for (const Shows scene : {Shows{2, true, false}, Shows{5, true, true}, Shows{6, true, true}, Shows{7, true, false}}) {
    SCOPED_TRACE(kSceneOrder[scene.position]);
    // Written before build, so the scene finds the choices when it is created. They are the
    // options checked below: Item1 = 3 for Dress3, Item2 = 2 for Hair2, Item3 = 4 for Hat4 and
    // Item4 = 2 for Table2.
    for (const auto& [key, option] : {std::pair{"Item1", 3}, std::pair{"Item2", 2}, std::pair{"Item3", 4}, std::pair{"Item4", 2}})
      PlayerPrefs::SetInt(key, option);
    build(scene.position);
    // Goes through all four options of a look and demands that the chosen one alone is switched
    // on: for "Hat" and 4, Hat1 to Hat3 must be off and Hat4 on. A null holder ends in a failed
    // assertion instead of a null dereference, and that assertion leaves only this lambda, so the
    // other looks are still checked.
    const auto wears = [&](const char* look, int chosen, GameObject* holder) {
      for (int option = 1; option <= 4; ++option) {
        auto* shown = holder ? holder->findChild(look + std::to_string(option)) : nullptr;
        ASSERT_NE(shown, nullptr) << look << option;
        EXPECT_EQ(shown->activeSelf(), option == chosen) << look << option;
      }
    };
    if (scene.keeper) {
      GameObject* keeper = object("Keeper");
      wears("Dress", 3, keeper);
      wears("Hair", 2, keeper);
      wears("Hat", 4, keeper);
    }
    if (scene.table) {
      // The tables are looked up in the whole scene, unlike the keeper's looks, which are searched
      // for below the keeper.
      for (int option = 1; option <= 4; ++option)
        EXPECT_EQ(object("Table" + std::to_string(option))->activeSelf(), option == 2) << option;
    }
  }
}

TEST_F(ScenesTest, PropsThePlayerTouchesHaveTouchAreas) {
  const std::vector<NamedObjects> table = {
      {3, {"Tap", "RotatorObject"}},
      {4, {"Btn", "Glass Bottle Oil", "Spiece Bottle"}},
      {7, {"NextBtn"}},
  };
  for (const auto& scene : table) {
    SCOPED_TRACE(kSceneOrder[scene.position]);
    build(scene.position);
    for (const auto& name : scene.names) {
      auto* prop = object(name);
      ASSERT_NE(prop, nullptr) << name;
      auto* area = prop->GetComponent<eng::TouchArea>();
      ASSERT_NE(area, nullptr) << name;
      // The area covers the prop's centre, where a tap on the picture lands.
      EXPECT_TRUE(area->contains(prop->position().xy())) << name;
    }
  }
}

TEST_F(ScenesTest, MainMenuButtonsAreButtonsOnTheCanvas) {
  build(2);
  // 90 frames of 1/60 s make 1.5 s. Measured earlier, the buttons could still be on their way in.
  for (int i = 0; i < 90; ++i) engine.step(1 / 60.f);  // the bars slide in
  for (const char* name : {"Open_Setting", "Open_ShopPopup", "Open_DressPopup", "open", "Open_CustmerReviePopup",
                           "Open_Oder"}) {
    auto* button = object(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_NE(button->GetComponent<eng::Button>(), nullptr) << name;
    auto* rect = button->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    // On screen, at the reference resolution.
    const eng::Rect onScreen = rect->screenRect();
    // The far edges are tested as well as the near ones, so a button that is only partly off the
    // screen fails too.
    EXPECT_GE(onScreen.x, 0) << name;
    EXPECT_GE(onScreen.y, 0) << name;
    EXPECT_LE(onScreen.x + onScreen.width, 1080) << name;
    EXPECT_LE(onScreen.y + onScreen.height, 1920) << name;
  }
  // Exactly one customer look shows.
  EXPECT_NE(object("male")->activeSelf(), object("female")->activeSelf());
}

TEST_F(ScenesTest, LoadingScreenIsWiredToItsBarAndLabels) {
  build(1);
  auto* loading = engine.FindObjectOfType<LoadingController>();
  ASSERT_NE(loading, nullptr);
  auto* bar = loading->LoadingBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->gameObject().name, "LoadingBar");
  EXPECT_FLOAT_EQ(bar->minValue, 0);
  EXPECT_FLOAT_EQ(bar->maxValue, 1);
  EXPECT_FALSE(bar->interactable);
  // The bar fills from the loading screen's own tick.
  EXPECT_GT(bar->value(), 0);
  ASSERT_TRUE(loading->Loading_Text && loading->Loading_AdText);
  EXPECT_EQ(loading->Loading_Text->name, "Loading_Text");
  EXPECT_EQ(loading->Loading_AdText->name, "Loading_AdText");
  for (auto* label : {loading->Loading_Text.get(), loading->Loading_AdText.get()})
    EXPECT_FALSE(label->GetComponent<eng::Label>()->text.empty()) << label->name;
  // Offline: the plain label shows, the advertisement label does not.
  EXPECT_TRUE(loading->Loading_Text->activeSelf());
  EXPECT_FALSE(loading->Loading_AdText->activeSelf());
}

// The introduction's capital flies as notes from the keeper's hands into the counter: the scene
// hands its cash flight to the introduction, which knows nothing of the spawner.
TEST_F(ScenesTest, TheIntroductionsCapitalFliesAsNotes) {
  build(std::find(kSceneOrder.begin(), kSceneOrder.end(), "7_Starting Tutorial") - kSceneOrder.begin());
  const auto frames = [this](int count) {
    int notes = 0;
    for (int i = 0; i < count; ++i) {
      engine.step(1 / 60.f);
      engine.forEachObject([&](GameObject& o) { notes += o.name == "CashNote" ? 1 : 0; });
    }
    return notes;
  };
  auto& input = engine.input();
  for (int next = 0; next < 3; ++next) {  // the third Next gives the capital
    EXPECT_EQ(frames(240), 0) << "before Next " << next + 1;  // the message types out
    const auto at = eng::Camera::main()->WorldToScreenPoint(object("NextBtn")->position());
    input.pointerDown(at);
    engine.step(1 / 60.f);
    input.pointerUp(at);
  }
  EXPECT_GT(frames(60), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 500);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Only the cards in the panel's window exist, however many reviews are stored: thirty thousand
// once cost hundreds of megabytes of cards.
TEST_F(ScenesTest, ThirtyThousandReviewsMakeOnlyTheCardsInView) {
  std::vector<RewvieDetail> stored;
  // The number runs 1, 2, 3 over and over and the flag alternates, so the cards differ. The text
  // carries the index, which lets the last review be recognised below as "Review 29999".
  for (int i = 0; i < 30000; ++i) stored.push_back({i % 3 + 1, "Review " + std::to_string(i), i % 2 == 0});
  PlayerPrefs::SetReviewList("listofreview", stored);
  build(2);
  // Counts the root and everything under it, hidden children included, with a list of objects
  // still to visit in place of recursion.
  auto countBelow = [](const GameObject& root) {
    int count = 0;
    std::vector<const GameObject*> open{&root};
    while (!open.empty()) {
      const GameObject* next = open.back();
      open.pop_back();
      ++count;
      for (auto& child : next->children()) open.push_back(child.get());
    }
    return count;
  };
  GameObject* list = object("templateHolder");
  ASSERT_NE(list, nullptr);
  object("Open_CustmerReviePopup")->GetComponent<eng::Button>()->Click();
  for (int i = 0; i < 60; ++i) engine.step(1 / 60.f);
  // The limit is on objects, not cards, as a card's parts are counted with it. One object for each
  // stored review would already make 30000.
  EXPECT_LT(countBelow(*list), 200);

  // Scrolled to the end, the last review shows in a card of its own.
  auto* view = object("ReviewWindow")->GetComponent<eng::ScrollView>();
  // The new offset is followed by a frame before the cards are looked at, to give the panel time
  // to fill them for the new window.
  view->setOffset(view->maxOffset());
  engine.step(1 / 60.f);
  EXPECT_LT(countBelow(*list), 200);
  bool lastShown = false;
  engine.forEachObject([&](GameObject& o) {
    // The text alone is not enough: activeInHierarchy also requires the parents to be on, so a
    // hidden card holding this text does not count.
    if (auto* label = o.GetComponent<eng::Label>(); label && label->text == "Review 29999" && o.activeInHierarchy())
      lastShown = true;
  });
  EXPECT_TRUE(lastShown);
  EXPECT_TRUE(errors.empty());
}

// The comparisons are strict, so rectangles that merely touch do not overlap: with a from 0 to 100
// and b starting at 100, b.x < a.x + a.width is 100 < 100, which is false.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(ScenesTest, TheOrdersLabelHasRoomBesideTheProgressBar) {
  build(2);
  for (int i = 0; i < 90; ++i) engine.step(1 / 60.f);
  const eng::Rect label = object("txOrder")->GetComponent<eng::RectTransform>()->screenRect();
  const eng::Rect bar = object("progressBar")->GetComponent<eng::RectTransform>()->screenRect();
  EXPECT_GE(label.width, 60) << "room for a two-digit count";
  EXPECT_FALSE(overlap(label, bar));
}

TEST_F(ScenesTest, TheSpicePanelShowsUnderTheRangeHoodAndHidesWhollyAboveTheScreen) {
  build(4);
  auto& panel = *object("SpicePanel")->GetComponent<eng::RectTransform>();
  // Both positions are set by hand, so the test needs no cooking step to run. Anchored y grows
  // upwards while the screen rectangle's y grows downwards: -460 lowers the panel to 430 or more,
  // and 110 below lifts it out over the top.
  panel.setAnchoredPosition({0, -460});  // where the cooking slides it in
  EXPECT_GE(panel.screenRect().y, 430) << "the hood's lower edge is at 420 of 1920";
  panel.setAnchoredPosition({0, 110});
  EXPECT_LE(panel.screenRect().y + panel.screenRect().height, 0);
}

TEST_F(ScenesTest, TheWashedFoodsLieCentredOnTheTrayAndAFullTrayStaysOnIt) {
  // The entries add up to 3, 11 and 99: a few pieces, exactly as many as are measured below, and
  // far more than that.
  for (const std::vector<int>& hold : {std::vector<int>{1, 1, 1}, std::vector<int>{4, 4, 3}, std::vector<int>{99}}) {
    PlayerPrefs::SetIntList("TotalfoodHold", hold);
    build(4);
    for (int i = 0; i < 60; ++i) engine.step(1 / 60.f);
    std::vector<float> xs;
    // Positions are local to the tray, so it does not matter where the tray itself has slid to.
    // The tag leaves out children of the tray that are not food.
    for (auto& child : object("Tray")->children())
      if (child->tag == "food") xs.push_back(child->localPosition().x);
    ASSERT_FALSE(xs.empty());
    // Only the first eleven pieces count, so with 99 of them the index is min(99, 11) - 1 = 10.
    // Ends that lie evenly about the middle cancel out, as -0.5 + 0.5 = 0 does; the limit on the
    // right end below then holds for the left end too.
    EXPECT_NEAR(xs.front() + xs[std::min<std::size_t>(xs.size(), 11) - 1], 0, 1e-3) << xs.size();
    EXPECT_LE(xs[std::min<std::size_t>(xs.size(), 11) - 1], 2.8f) << "inside the tray";
  }
}

TEST_F(ScenesTest, AFewPiecesLieInTheMiddleOfThePlate) {
  PlayerPrefs::SetIntList("TotalfoodHold", {1, 1, 1});
  build(6);
  std::vector<GameObject*> pieces;
  // Takes every child, without a look at tags, so the holder must contain nothing but the three
  // pieces.
  for (auto& child : object("FoodHolder")->children()) pieces.push_back(child.get());
  ASSERT_EQ(pieces.size(), 3u);
  for (auto* piece : pieces) EXPECT_LE(std::abs(piece->localPosition().x), 0.7f);
}

bool inside(const eng::Rect& inner, const eng::Rect& r) {
  constexpr float kSlack = 0.5f;
  return r.x >= inner.x - kSlack && r.y >= inner.y - kSlack && r.x + r.width <= inner.x + inner.width + kSlack &&
         r.y + r.height <= inner.y + inner.height + kSlack;
}

std::string pathOf(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* up = object.parent(); up && up->parent(); up = up->parent()) path = up->name + "/" + path;
  return path;
}

std::string describe(const eng::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

// `outer` with the given margins cut off, each a share of its side.
eng::Rect cut(const eng::Rect& outer, float left, float top, float right, float bottom) {
  return {outer.x + outer.width * left, outer.y + outer.height * top, outer.width * (1 - left - right),
          outer.height * (1 - top - bottom)};
}

// Where a world sprite is drawn on the screen (y down), turns aside.
eng::Rect screenRectOf(const eng::SpriteRenderer& sprite) {
  const eng::WorldTransform world = sprite.gameObject().worldTransform();
  const eng::Vec2 a = eng::Camera::main()->WorldToScreenPoint(world.apply({-sprite.size.x / 2, sprite.size.y / 2, 0}));
  const eng::Vec2 b = eng::Camera::main()->WorldToScreenPoint(world.apply({sprite.size.x / 2, -sprite.size.y / 2, 0}));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

eng::Rect screenRectOf(const GameObject& object) {
  if (auto* rect = object.GetComponent<eng::RectTransform>()) return rect->screenRect();
  return screenRectOf(*object.GetComponent<eng::SpriteRenderer>());
}

}  // namespace

// What a panel or card holds lies inside the dashed line of its art (40 of 900 px in from the
// sides and the top, 52 from the bottom, which also carries the shadow): a button, label or
// picture that reaches past it looks stuck on. Scroll views are held by their window, and a
// card inside a panel holds its own parts. Deliberate exceptions: each popup's close button
// and the shop's view switch sit on the panel's corner, the gathering tray reaches past the
// panel's sides and its tick button stands on the right one.
TEST_F(ScenesTest, EveryPartOfAPanelOrCardLiesInsideItsDashedLine) {
  struct Margins {
    float left, top, right, bottom;
  };
  const std::map<std::string, Margins> kInnerOf{
      {"panel", {40 / 900.f, 40 / 1100.f, 40 / 900.f, 52 / 1100.f}},
      {"panel_small", {40 / 900.f, 40 / 600.f, 40 / 900.f, 52 / 600.f}}};
  const std::set<std::string> kOnTheEdge{"ShelfView", "GridView", "Tray", "tickBtn"};
  const auto regionOf = [&](const GameObject& o) -> const Margins* {
    auto* image = o.GetComponent<eng::Image>();
    auto found = image ? kInnerOf.find(image->sprite) : kInnerOf.end();
    return found == kInnerOf.end() ? nullptr : &found->second;
  };
  // A popup's close button, and the pointing hands, which point from wherever they may.
  const auto standsApart = [](const GameObject& o) {
    auto* image = o.GetComponent<eng::Image>();
    return o.name.rfind("Close", 0) == 0 || o.name == "close" || (image && image->sprite == "pointer_hand");
  };
  PlayerPrefs::SetReviewList("listofreview", {{3, "So yummy! I love it!", true}, {1, "Too spicy.", false}});
  int regions = 0;
  for (int position = 0; position < static_cast<int>(kSceneOrder.size()); ++position) {
    SCOPED_TRACE(kSceneOrder[position]);
    build(position);
    if (auto* reviews = object("Open_CustmerReviePopup")) {  // the cards exist while the list shows
      reviews->GetComponent<eng::Button>()->Click();
      for (int i = 0; i < 60; ++i) engine.step(1 / 60.f);
    }
    if (object("OpenPrivacy")) {  // the grown-up check, over the menu it guards
      ParentalGate::Ask([] {});
      for (int i = 0; i < 60; ++i) engine.step(1 / 60.f);
    }
    engine.forEachObject(
        [&](GameObject& panel) {
          const Margins* margins = regionOf(panel);
          if (!margins) return;
          ++regions;
          const eng::Rect inner = cut(screenRectOf(panel), margins->left, margins->top, margins->right, margins->bottom);
          std::vector<GameObject*> open;
          for (auto& child : panel.children()) open.push_back(child.get());
          while (!open.empty()) {
            GameObject& part = *open.back();
            open.pop_back();
            if (kOnTheEdge.contains(part.name) || standsApart(part)) continue;
            const bool drawn = part.GetComponent<eng::Graphic>() || part.GetComponent<eng::Button>();
            const eng::Rect at = screenRectOf(part);
            if (drawn && at.width > 0 && at.height > 0) {
              EXPECT_TRUE(inside(inner, at)) << pathOf(panel) << "/" << part.name << " at " << describe(at)
                                             << " reaches past " << describe(inner);
            }
            if (part.GetComponent<eng::ScrollView>() || regionOf(part)) continue;
            for (auto& child : part.children()) open.push_back(child.get());
          }
        },
        true);
  }
  EXPECT_GT(regions, 20);
}

// The pieces lying on a tray keep off its rim: the gathering tray's two rows and the cooking
// tray's row, from one piece to a full tray. The tray's inner surface is art pixels 72 to 628
// across and 64 to 226 down of its 700 x 300.
TEST_F(ScenesTest, TrayPiecesLieOnTheTraysInnerSurface) {
  const auto surfaceOf = [](const GameObject& tray) { return cut(screenRectOf(tray), 72 / 700.f, 64 / 300.f, 72 / 700.f, 74 / 300.f); };
  const auto holdsItsPieces = [&](const GameObject& tray, const GameObject& holder, int expected) {
    const eng::Rect surface = surfaceOf(tray);
    int pieces = 0;
    for (auto& piece : holder.children()) {
      if (!piece->activeSelf() || piece->name.ends_with("Hint")) continue;
      ++pieces;
      EXPECT_TRUE(inside(surface, screenRectOf(*piece)))
          << piece->name << " at " << describe(screenRectOf(*piece)) << " off " << describe(surface);
    }
    EXPECT_EQ(pieces, expected) << holder.name;
  };
  const std::vector<int> counts{1, 6, 11};
  for (int count : counts) {
    SCOPED_TRACE(count);
    PlayerPrefs::SetIntList("TotalfoodHold", {count});
    build(4);
    for (int i = 0; i < 60; ++i) engine.step(1 / 60.f);
    auto& tray = *object("Tray");
    tray.setPosition({0, tray.position().y, 0});  // where it slides in
    holdsItsPieces(tray, tray, count);
  }
  // The gathering popup stops game time; its pieces move in real time.
  PlayerPrefs::SetInt("tutorialsetup", 0);
  for (int count : counts) {
    SCOPED_TRACE(count);
    build(2);
    UIController::instace->Open_IngredentPopup();
    for (int i = 0; i < 30; ++i) engine.step(1 / 60.f);
    auto* spawner = engine.FindObjectOfType<ItemsSpawner>();
    for (int piece = 0; piece < count; ++piece) {
      spawner->GenerateFood(piece % 3 + 1);
      engine.step(1 / 60.f);
    }
    for (int i = 0; i < 120; ++i) engine.step(1 / 60.f);
    holdsItsPieces(*object("Tray"), *spawner->foodHolder, count);
  }
}

// What comes over a scene at its time leaves clear what the player must see and touch then:
// the cooking's way-out buttons, risen, leave the pan in sight; the banner at the foot of the
// washing scene leaves the scrubber and its pointing hand. On the menu's cards a lock's padlock
// leaves the food's name, a wardrobe lock's icon its text, and a shelf's count its food.
TEST_F(ScenesTest, WhatComesOverASceneLeavesItsPropsInSight) {
  struct Case {
    int position;
    std::string cover, covered;  // "Card/Part": the part named so within that card
    float clearance = 0;         // the least gap between them, in reference pixels
  };
  const std::vector<Case> cases{{4, "Btn_Replay", "Pan"},
                                {4, "Btn_Delever", "Pan"},
                                {3, "AdBanner", "RotatorObject"},
                                {3, "AdBanner", "Roatator"},
                                {2, "ShopItem4/Lock", "ShopItem4/Name", 6},
                                {2, "ShopItem0/Picture", "ShopItem0/Name"},
                                {2, "ChoicDress2/Icon", "ChoicDress2/Text"},
                                {2, "ChoicDress4/Icon", "ChoicDress4/Text"},
                                {2, "txFoods1", "GenerateFood1"},
                                {2, "txFoods12", "GenerateFood12"}};
  const auto find = [&](const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return object(path);
    GameObject* card = object(path.substr(0, slash));
    return card ? card->findChild(path.substr(slash + 1)) : nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cover + " over " + c.covered);
    PlayerPrefs::SetInt("tutorialsetup", 0);
    build(c.position);
    if (c.position == 2) {  // the shelf lays out its cubbies when its popup opens
      UIController::instace->Open_IngredentPopup();
      for (int i = 0; i < 60; ++i) engine.step(1 / 60.f);
    }
    GameObject* cover = c.cover == "AdBanner" ? &local_ads::makeBanner(AdSize::Banner, AdPosition::Bottom) : find(c.cover);
    ASSERT_NE(cover, nullptr);
    if (auto* rect = cover->GetComponent<eng::RectTransform>(); rect && c.position == 4)
      rect->setAnchoredPosition({rect->anchoredPosition().x, 400});  // where the cooking's end raises them
    GameObject* covered = find(c.covered);
    ASSERT_NE(covered, nullptr);
    const eng::Rect at = screenRectOf(*cover), under = screenRectOf(*covered);
    const eng::Rect over{at.x - c.clearance, at.y - c.clearance, at.width + 2 * c.clearance, at.height + 2 * c.clearance};
    EXPECT_FALSE(overlap(over, under)) << describe(over) << " over " << describe(under);
    EXPECT_TRUE(inside({0, 0, 1080, 1920}, over)) << describe(over);
  }
}

// The veils that dim a locked card, and the glow that lights a day card, keep to the card's
// shape: a veil's art is the card's face, drawn at the card's rectangle, and the glow is cut
// inside the day card. Nothing dark or bright sticks out past a rounded corner, and no veil
// darkens a figure.
TEST_F(ScenesTest, LockVeilsAndGlowsKeepToTheirCards) {
  build(2);
  for (int i = 0; i < 90; ++i) engine.step(1 / 60.f);
  const auto rectOf = [](const GameObject& o) { return o.GetComponent<eng::RectTransform>()->screenRect(); };
  const auto cardOf = [](GameObject& o) {
    for (GameObject* up = o.parent(); up; up = up->parent())
      if (auto* face = up->GetComponent<eng::Image>(); face && face->sprite.rfind("_card") != std::string::npos) return up;
    return static_cast<GameObject*>(nullptr);
  };
  int veils = 0, glows = 0;
  engine.forEachObject(
      [&](GameObject& o) {
        auto* image = o.GetComponent<eng::Image>();
        if (!image) return;
        GameObject* card = cardOf(o);
        const eng::Color tint = image->color;
        const bool veil = card && tint.a < 1 && tint.r < 0.5f && tint.g < 0.5f && tint.b < 0.5f;  // dark, see-through
        if (veil) {
          SCOPED_TRACE(o.name);
          ++veils;
          EXPECT_EQ(image->sprite.rfind(card->GetComponent<eng::Image>()->sprite + "_veil", 0), 0u) << image->sprite;
          const eng::Rect a = rectOf(o), b = rectOf(*card);
          ASSERT_GT(b.width, 0);
          EXPECT_NEAR(a.x, b.x, 0.01f);
          EXPECT_NEAR(a.y, b.y, 0.01f);
          EXPECT_NEAR(a.width, b.width, 0.01f);
          EXPECT_NEAR(a.height, b.height, 0.01f);
          // A wardrobe card's figure lies over its veil and keeps its colours.
          for (const char* figure : {"Keeper", "Look"}) {
            if (auto* drawn = card->findChild(figure); drawn && drawn->parent() == o.parent()) {
              EXPECT_LT(o.siblingIndex(), drawn->siblingIndex()) << figure;
            }
          }
        } else if (image->sprite == "day_glow" && card) {
          SCOPED_TRACE(o.name);
          ++glows;
          const std::optional<eng::Rect> clip = eng::ClipRectOf(o);
          ASSERT_TRUE(clip.has_value());
          const eng::Rect b = rectOf(*card);
          EXPECT_GT(clip->x, b.x);
          EXPECT_GT(clip->y, b.y);
          EXPECT_LT(clip->x + clip->width, b.x + b.width);
          EXPECT_LT(clip->y + clip->height, b.y + b.height);
        }
      },
      true);
  // Every outfit and food that is not a fresh player's has one veil (a food one in each list).
  EXPECT_EQ(veils, content::kOutfitCount - content::countOutfits(content::OutfitUnlock::Owned) +
                       2 * (content::kFoodCount - content::countFoods(content::FoodUnlock::Owned)));
  EXPECT_EQ(glows, content::kDayCount);
}

// The voice list must hold every line the voice can be asked to read: the labels it reads with
// the texts they start with, and the texts the game gives them and the typed bubbles as it plays.
// FOODSTALL_VOICE_TEXTS=FILE writes those texts, one a line, for tools/make_voice.sh.
TEST_F(ScenesTest, EveryLineTheVoiceReadsHasItsClip) {
  constexpr int kVoicedLevels = 30;  // ninety orders; a level past it is read as nothing, with a line
  std::set<std::string> texts;
  for (int position = 0; position < static_cast<int>(engine.scenes().size()); ++position) {
    build(position);
    engine.forEachObject(
        [&](GameObject& object) {
          const auto* label = object.GetComponent<eng::Label>();
          if (label && object.GetComponent<Larkspur::SpokenText>() && !label->text.empty()) texts.insert(label->text);
          if (const auto* intro = object.GetComponent<IntroScene>())
            texts.insert(intro->tutorialIntro.begin(), intro->tutorialIntro.end());
          if (const auto* eating = object.GetComponent<EatingController>()) {
            texts.insert(eating->Messages.begin(), eating->Messages.end());
            texts.insert(eating->Reviews.begin(), eating->Reviews.end());
          }
          if (const auto* timer = object.GetComponent<Time_System>()) texts.insert({timer->Reward_lock, timer->Reward_unlock});
          if (const auto* info = object.GetComponent<ItemInfoManager>())
            for (const auto& item : info->itemInfos) texts.insert({item.itemname, item.detailMessage});
        },
        true);
  }
  for (int level = 1; level <= kVoicedLevels; ++level) texts.insert(ProgressManager::levelText(level));

  if (const char* out = std::getenv("FOODSTALL_VOICE_TEXTS")) {
    std::ofstream file(out);
    for (const auto& text : texts) file << text << '\n';
  }
  const std::filesystem::path folder = std::filesystem::path(FOODSTALL_SOURCE_ASSETS) / "voice";
  std::ifstream list(folder / "lines.tsv");
  const std::string listed((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  const Larkspur::VoiceLines lines = Larkspur::parseVoiceLines(listed, "lines.tsv");
  std::string stale;
  for (const auto& text : texts)
    if (!lines.contains(text)) stale += "\n  no clip: \"" + text + "\"";
  for (const auto& [text, clip] : lines) {
    if (!texts.contains(text)) stale += "\n  read by nothing: " + clip;
    if (!std::filesystem::is_regular_file(folder / (clip + ".wav"))) stale += "\n  missing file: " + clip + ".wav";
  }
  EXPECT_TRUE(stale.empty()) << "assets/voice is out of date; run tools/make_voice.sh" << stale;
}
