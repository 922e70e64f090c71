#include "engine/ease.h"
#include "engine/node_tweens.h"
#include "kitchen/delivery_scene.h"
#include "scenes/dress_up_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

constexpr eng::Vec2 kDishArt{520, 300};
// The walk follows the path: from the stall to its bend, then up to the tables. It ends
// before the scene moves on after 6.2 s.
constexpr eng::Vec3 kStall{-2.6f, -5.2f, 0};
constexpr eng::Vec3 kBend{0.3f, -3.6f, 0};
constexpr eng::Vec3 kTables{2.6f, 1.0f, 0};
constexpr eng::Vec2 kTableSpot{3.0f, -0.4f};
constexpr float kFirstLegSeconds = 2.3f;
constexpr float kSecondLegSeconds = 3.2f;

}  // namespace

void buildDeliveryScene() {
  addSceneServices();
  addAnalyticsEvents();
  makeMainCamera();
  makeBackground("bg_delivery");

  // The chosen stall table waits where the walk ends.
  const LookOptions tables = makeTables(kTableSpot, 2.4f, order::kUnderPieces);
  // The keeper carries the dish from the stall up the path to the tables, hopping a little
  // and growing smaller with the distance. The dish hides the figure's lower edge.
  const Keeper dressed = makeKeeper(kStall.xy(), 4.2f, order::kOverPieces);
  wearChosenLooks(&dressed, &tables);
  auto& keeper = dressed.body;
  makeProp({.name = "Dish", .art = "dish", .position = {0, -1.5f}, .size = sizeForWidth(kDishArt, 2.4f),
            .order = order::kOverPieces + 5, .parent = &keeper});
  eng::DOJump(keeper, kBend, 0.25f, 4, kFirstLegSeconds).SetEase(eng::Ease::Linear);
  // A delayed tween reads its start when it begins, so the second leg starts at the bend.
  eng::DOJump(keeper, kTables, 0.25f, 5, kSecondLegSeconds).SetDelay(kFirstLegSeconds).SetEase(eng::Ease::Linear);
  eng::DOScale(keeper, 0.55f, kFirstLegSeconds + kSecondLegSeconds).SetEase(eng::Ease::Linear);

  // 6.2 s after entry the eating scene loads.
  eng::GameObject::Create("DeliveryScene")->AddComponent<DeliveryScene>();
}

}  // namespace scenes
