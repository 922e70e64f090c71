#include "scenes/gathering_setup.h"
#include "scenes/main_menu_setup.h"
#include "scenes/offer_setup.h"
#include "scenes/order_setup.h"
#include "scenes/progress_setup.h"
#include "scenes/reviews_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/tutorial_setup.h"
#include "scenes/ui_controller_setup.h"
#include "scenes/unlocks_setup.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

constexpr eng::Vec2 kRoundButton{170, 170};

// A round icon button at the top left or top right edge, `row` places below the top bar.
void addEdgeButton(eng::GameObject& bar, const std::string& name, const std::string& icon, bool right, int row) {
  const float x = right ? -40 : 40;
  const float y = -250 - row * 200.0f;
  makeButton(bar, name, "button_round", icon, "", {{right ? 1.0f : 0.0f, 1}, {x, y}, kRoundButton});
}

}  // namespace

void buildMainMenuScene() {
  addSceneServices();
  makeMainCamera();
  makeBackground("bg_mainmenu");

  // The keeper stands behind the counter (its top edge is at y -2.2); the customer waits in
  // front of it on the sidewalk. Exactly one of the two customer looks is shown.
  makeKeeper({-1.7f, 0.3f}, 5.0f, order::kUnderPieces);
  makeCustomer("male", "customer_boy", "Face", {1.4f, -4.7f}, 6.2f, order::kOverPieces);
  makeCustomer("female", "customer_girl", "Face", {1.4f, -4.7f}, 6.2f, order::kOverPieces).SetActive(false);

  auto& canvas = makeCanvas();
  auto& cashBar = makeUIGroup(canvas, "CashBar_Ui", {{0, 1}, {40, -40}, {420, 140}});
  makeCashCounter(cashBar, {{0, 0}, {0, 0}, {420, 140}});

  // The menu buttons: settings in the top right corner, the shop and the wardrobe down the
  // left edge, the calendar and the reviews down the right edge.
  auto& menuBar = makeUIGroup(canvas, "MainMenuBar", {{0, 0}, {0, 0}, {1080, 1920}});
  makeButton(menuBar, "Open_Setting", "button_round", "icon_settings", "", {{1, 1}, {-40, -25}, kRoundButton});
  addEdgeButton(menuBar, "Open_ShopPopup", "icon_shop", false, 0);
  addEdgeButton(menuBar, "Open_DressPopup", "icon_dress", false, 1);
  addEdgeButton(menuBar, "open", "icon_calendar", true, 0);
  addEdgeButton(menuBar, "Open_CustmerReviePopup", "icon_reviews", true, 1);

  auto& orderBar = makeUIGroup(canvas, "Takeoder_Ui", {{0.5f, 0}, {0, 70}, {620, 210}});
  makeButton(orderBar, "Open_Oder", "button_green", "icon_play", "Play", {{0.5f, 0.5f}, {0, 0}, {620, 210}});

  // Order matters: the controller's popups first, the features that fill them next, the
  // tutorial's hands last, since each hangs on the control it points at.
  setupMainMenuController();
  setupOrder();
  setupVipOffer();
  setupGathering();
  setupUnlocks();
  setupReviews();
  setupProgress();
  setupMainMenu();
  setupTutorial();
}

}  // namespace scenes
