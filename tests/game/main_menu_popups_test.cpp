// The main menu's controls lie under its popups: a tap where a control was while a popup is
// open reaches the popup, never the control.
#include <gtest/gtest.h>

#include <functional>

#include "order_test_support.h"

namespace {

using order_test_support::MainMenuTest;

struct MainMenuPopupsTest : MainMenuTest {
  // Press and release at a screen point, then let the animations settle.
  void tapAt(eng::Vec2 at) {
    engine.input().pointerDown(at);
    engine.step(order_test_support::kFrame);
    engine.input().pointerUp(at);
    engine.step(order_test_support::kFrame);
    run(0.5f);
  }
};

TEST_F(MainMenuPopupsTest, AtapOnThePrivacyButtonWhileAPopupIsOpenChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(UIController&)> open;
  };
  const Case cases[] = {
      {"settings", [](UIController& ui) { ui.Open_Setting(); }},
      {"order", [](UIController& ui) { ui.Open_Oder(); }},
      {"gathering", [](UIController& ui) { ui.Open_IngredentPopup(); }},
      {"rate-us", [](UIController& ui) { ui.Open_RateUs(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt("tutorialsetup", 0);
    openMainMenu();
    auto* button = find("OpenPrivacy");
    ASSERT_NE(button, nullptr);
    const eng::Vec2 at = button->GetComponent<eng::RectTransform>()->screenRect().center();
    c.open(ui());
    run(1);
    ASSERT_TRUE(GameManager::Pause);
    tapAt(at);
    EXPECT_EQ(find("Privacy_POpUp"), nullptr) << "the privacy popup opened over the open one";
    EXPECT_TRUE(GameManager::Pause);
    EXPECT_EQ(engine.time().timeScale, 0);
  }
}

}  // namespace
