// Layout of the gathering panel (900 × 1100, offsets from its centre): the shelf fills the
// upper half, the tray the lower part and a little beyond the panel's edges, so that eleven
// pieces fit on it in two rows (six behind, five in front) without covering one another.
#include "scenes/gathering_setup.h"

#include <string>

#include "engine/ui.h"
#include "kitchen/gathering_items_spawner.h"
#include "kitchen/gathering_remove_control.h"
#include "scenes/order_setup.h"
#include "scenes/bind_click.h"
#include "scenes/main_menu_names.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
namespace names = main_menu_names;

// The shelf art (920 × 780) drawn 600 wide: food i sits in cubby column i % 4, row i / 4.
constexpr Vec2 kShelfArt{920, 780};
constexpr float kShelfScale = 600 / kShelfArt.x;
constexpr Vec2 kShelfCentre{0, 120};
constexpr float kShelfButton = 112;
// The tray art (700 × 300) drawn 1000 wide; its inner surface holds the spots.
constexpr Vec2 kTraySize{1000, 429};
constexpr Vec2 kTrayCentre{0, -356};
constexpr float kPiece = 110;  // drawn at 0.9 of this on the tray
constexpr float kRemoveControl = 60;
constexpr float kSpotPitch = 133;
constexpr float kBackRowY = -305;
constexpr float kFrontRowY = -400;

std::string number(int n) { return std::to_string(n); }

Vec2 cubbyCentre(int food) {
  const int column = food % 4, row = food / 4;
  const Vec2 art{50 + 205.0f * column + 92.5f, 60 + 225.0f * row + 95};
  return {kShelfCentre.x + (art.x - kShelfArt.x / 2) * kShelfScale,
          kShelfCentre.y - (art.y - kShelfArt.y / 2) * kShelfScale};
}

// The spots in filling order: the back row from the left, then the front row between them.
Vec2 spotCentre(int spot) {
  if (spot < 6) return {(spot - 2.5f) * kSpotPitch, kBackRowY};
  return {(spot - 6 - 2.0f) * kSpotPitch, kFrontRowY};
}

// One piece of `food`: its picture and, on its corner, the control that takes it off again.
ItemsSpawner::PieceTemplate pieceTemplate(int food, eng::Ref<ItemsSpawner> spawner) {
  return [food, spawner](GameObject& parent) {
    auto& picture = makeImage(parent, "Piece" + number(food + 1), "food_" + number(food), {{0.5f, 0.5f}, {}, {kPiece, kPiece}});
    picture.raycastTarget = false;  // flying pieces must not catch the taps meant for the shelf
    auto& piece = picture.gameObject();
    auto& remove = makeButton(piece, "DeleteFood" + number(food + 1), "button_red", "icon_close", "",
                              {{1, 1}, {}, {kRemoveControl, kRemoveControl}});
    if (auto* live = spawner.get()) bindClick(remove, *live, &ItemsSpawner::DeleteFood, food + 1);
    remove.gameObject().SetActive(false);
    auto& control = piece.AddComponent<TrayRemoveControl>();
    control.spawner = spawner;
    control.food = food;
    control.control = eng::Ref<GameObject>(&remove.gameObject());
    return piece.shared_from_this();
  };
}

}  // namespace

void setupGathering(GameObject& popupPanel) {
  GameObject* panel = &popupPanel;
  // Its own object: the tick's scene change runs as its sequence, which must outlive the popup.
  auto& spawner = GameObject::Create("ItemsSpawner")->AddComponent<ItemsSpawner>();
  const eng::Ref<ItemsSpawner> spawnerRef(&spawner);

  makeImage(*panel, "Shelf", "shelf", {{0.5f, 0.5f}, kShelfCentre, kShelfArt * kShelfScale}).raycastTarget = false;
  makeImage(*panel, "Tray", "tray", {{0.5f, 0.5f}, kTrayCentre, kTraySize}).raycastTarget = false;

  spawner.foodHold.resize(kFoodKinds);
  for (int food = 0; food < kFoodKinds; ++food) {
    auto& shelfButton = makeButton(*panel, names::kShelfButton + number(food + 1), "food_" + number(food), "", "",
                                   {{0.5f, 0.5f}, cubbyCentre(food), {kShelfButton, kShelfButton}});
    bindClick(shelfButton, spawner, &ItemsSpawner::GenerateFood, food + 1);
    auto& count = makeLabel(shelfButton.gameObject(), "txFoods" + number(food + 1), "0", 40, {{1, 0}, {14, -10}, {56, 50}});
    spawner.foodHold[food].txFoods = eng::Ref<eng::Label>(&count);
    spawner.startingPos.emplace_back(shelfButton.gameObject().GetComponent<eng::RectTransform>());
    spawner.footTemplate.push_back(pieceTemplate(food, spawnerRef));
  }

  auto& spots = makeLayer(*panel, "TraySpots");
  for (int spot = 0; spot < ItemsSpawner::kTraySpots; ++spot) {
    auto& marker = makeUIGroup(spots, names::kTraySpot + number(spot), {{0.5f, 0.5f}, spotCentre(spot), {kPiece, kPiece}});
    spawner.target.push_back({eng::Ref<eng::RectTransform>(marker.GetComponent<eng::RectTransform>()), true});
  }
  // Pieces in flight are drawn over the pieces already lying on the tray.
  spawner.foodHolder = eng::Ref<GameObject>(&makeLayer(*panel, "foodHolder"));
  spawner.canvas = eng::Ref<GameObject>(&makeLayer(*panel, names::kFlyingFood));

  auto& tick = makeButton(*panel, "tickBtn", "button_green", "icon_tick", "", {{0.5f, 0.5f}, {375, 120}, {140, 140}});
  bindClick(tick, spawner, &ItemsSpawner::TickBtn);
  tick.gameObject().SetActive(false);
  spawner.tickBtn = eng::Ref<GameObject>(&tick.gameObject());
}

}  // namespace scenes
