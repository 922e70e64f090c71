#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"
#include "platform/local_ad_card.h"

namespace {

constexpr float kFrame = 1 / 60.f;

struct LocalAdCardTest : ::testing::Test {
  LocalAdCardTest() {
    engine.registerScene("#0", [this] {
      auto& canvas = *eng::GameObject::Create("Canvas");
      canvas.AddComponent<eng::RectTransform>();
      canvas.AddComponent<eng::Canvas>();
      scene = &canvas;
    });
    engine.LoadSceneNow(0);
    local_ads::askGrownUp = [this](std::function<void()> passed) { asked.push_back(std::move(passed)); };
  }
  ~LocalAdCardTest() override { local_ads::askGrownUp = nullptr; }

  // A game control at `place` on the scene's canvas.
  void control(const std::string& name, eng::UIPlace place) {
    eng::instantiate(*scene, eng::ButtonDef{.name = name, .face = "button_round", .place = place});
  }
  local_ads::AdCard& show() {
    auto& card = local_ads::AdCard::show(
        {.closeDelaySeconds = 0, .onReward = {}, .onClicked = [this] { ++clicks; }, .onClosed = {}});
    engine.step(kFrame);
    return card;
  }
  eng::Rect rectOf(const char* name) { return engine.Find(name)->GetComponent<eng::RectTransform>()->screenRect(); }
  static bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  void tap(const char* name) {
    engine.Find(name)->GetComponent<eng::Button>()->Click();
    engine.step(kFrame);
  }

  eng::Engine engine;
  eng::GameObject* scene = nullptr;
  std::vector<std::function<void()>> asked;
  int clicks = 0;
};

TEST_F(LocalAdCardTest, CardsAndBannersCarryTheAdMark) {
  show();
  local_ads::makeBanner(AdSize::Banner, AdPosition::Bottom).SetActive(true);
  engine.step(kFrame);
  int marks = 0;
  for (auto* label : engine.FindObjectsOfType<eng::Label>())
    if (label->gameObject().name == "AdMarkText" && label->text == "Ad") ++marks;
  EXPECT_EQ(marks, 2);
}

// A tap on the offer opens nothing by itself: the click counts only once a grown-up passed the
// check, and not at all once the card is gone or with no check to ask.
TEST_F(LocalAdCardTest, TheOfferOpensOnlyBehindTheGrownUpCheck) {
  auto& card = show();
  for (const char* offer : {"AdPicture", "AdAction"}) {
    SCOPED_TRACE(offer);
    asked.clear();
    tap(offer);
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(asked.size(), 1u);
    asked.front()();
    EXPECT_EQ(clicks, 1);
    clicks = 0;
  }
  asked.clear();
  tap("AdAction");
  card.Close();
  asked.front()();  // passed after the card closed
  EXPECT_EQ(clicks, 0);

  show();
  local_ads::askGrownUp = nullptr;
  tap("AdPicture");
  EXPECT_EQ(clicks, 0);
}

TEST_F(LocalAdCardTest, TheCloseButtonNeverLandsOnAGameControl) {
  const struct {
    const char* what;
    std::vector<eng::UIPlace> controls;
  } cases[] = {
      {"a free screen", {}},
      {"a settings button in the top-right corner", {{eng::kTopRight, {-30, -30}, {160, 160}}}},
      {"both top corners and the top edge taken",
       {{eng::kTopRight, {-30, -30}, {160, 160}}, {eng::kTopLeft, {30, -30}, {160, 160}}, {eng::kTop, {0, -20}, {1080, 200}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t i = 0; i < c.controls.size(); ++i) control("Control" + std::to_string(i), c.controls[i]);
    auto& card = show();
    ASSERT_NE(engine.Find("CloseAd"), nullptr);
    for (std::size_t i = 0; i < c.controls.size(); ++i)
      EXPECT_FALSE(overlap(rectOf("CloseAd"), rectOf(("Control" + std::to_string(i)).c_str()))) << i;
    card.Close();
    engine.step(kFrame);
    engine.LoadSceneNow(0);  // a fresh canvas for the next case
  }
}

// A card shown while one scene ends (the start-up's app-open ad) stays up while the next loads
// beneath it: its close button is placed against the scene there when it appears.
TEST_F(LocalAdCardTest, TheCloseButtonAvoidsTheControlsOfASceneLoadedBeneathTheCard) {
  engine.registerScene("#1", [this] {
    auto& canvas = *eng::GameObject::Create("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    scene = &canvas;
    control("Settings", {eng::kTopRight, {-30, -30}, {160, 160}});
  });
  local_ads::AdCard::show({.closeDelaySeconds = 1, .onReward = {}, .onClicked = {}, .onClosed = {}});
  engine.step(kFrame);
  engine.LoadSceneNow(1);
  for (int frame = 0; frame < 70; ++frame) engine.step(kFrame);
  ASSERT_NE(engine.Find("CloseAd"), nullptr);
  ASSERT_TRUE(engine.Find("CloseAd")->activeInHierarchy());
  EXPECT_FALSE(overlap(rectOf("CloseAd"), rectOf("Settings")));
}

}  // namespace
