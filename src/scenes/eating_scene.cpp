#include "scenes/cash_spawner_setup.h"
#include "scenes/dress_up_setup.h"
#include "scenes/eating_setup.h"
#include "scenes/offer_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_controller_setup.h"

namespace scenes {

namespace {

constexpr eng::Vec2 kCustomerArt{600, 900};
constexpr eng::Vec2 kDishArt{520, 300};
constexpr float kCustomerHeight = 7.2f;
// The customer sits behind the table, whose top edge is at y -4.8 to -6.0.
constexpr eng::Vec2 kSeat{0, -1.3f};
// The keeper stands at the table's right end and watches the customer eat.
constexpr eng::Vec2 kKeeperSpot{3.6f, -2.4f};
constexpr float kKeeperHeight = 5.6f;

}  // namespace

void buildEatingScene() {
  addSceneServices();
  addAnalyticsEvents();
  makeMainCamera();
  makeBackground("bg_eating");

  // Both figures are in the scene; the order's gender decides which one shows.
  auto& boy = makeCustomer("Charater_1", "customer_boy", "Eye_1", kSeat, kCustomerHeight, order::kUnderPieces);
  auto& girl = makeCustomer("Charater_2", "customer_girl", "Eye_2", kSeat, kCustomerHeight, order::kUnderPieces);
  girl.SetActive(false);
  // The mouth (about 300, 410 of the figure's frame) is where the pieces fly to.
  const eng::Vec2 mouthAt = kSeat + artPointOffset(kCustomerArt, {300, 410}, sizeForHeight(kCustomerArt, kCustomerHeight));
  auto& mouth = *eng::GameObject::Create("Mouth_Pos");
  mouth.setPosition({mouthAt.x, mouthAt.y, 0});

  // The chosen stall table stands in front of the customer, with an empty plate on it: the
  // pieces the customer eats are the only food on it.
  const LookOptions tables = makeTables({0, -6.9f}, 10.0f, order::kUnderPieces + 1);
  const Keeper keeper = makeKeeper(kKeeperSpot, kKeeperHeight, order::kUnderPieces - 4);
  wearChosenLooks(&keeper, &tables);
  makeProp({.name = "Dish", .art = "plate", .position = {0, -5.4f}, .size = sizeForWidth(kDishArt, 4.6f),
            .order = order::kUnderPieces + 2});

  auto& canvas = makeCanvas();
  const EatingControls controls = setupEatingController(canvas);
  addCashSpawner(controls.cash.icon, &mouth);
  setupDoubleOffer(setupEating({.boy = boy, .girl = girl, .mouth = mouth, .canvas = canvas, .controls = controls}));
}

}  // namespace scenes
