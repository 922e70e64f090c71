// Layout of the gathering panel (900 × 1100, offsets from its centre): the shelf fills the
// upper half, the tray the lower part and a little beyond the panel's edges, so that eleven
// pieces fit on it in two rows (six behind, five in front) without covering one another.
#include "scenes/gathering_setup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "kitchen/gathering_items_spawner.h"
#include "kitchen/gathering_remove_control.h"
#include "scenes/bind_click.h"
#include "scenes/main_menu_names.h"
#include "scenes/order_ticket_setup.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"
#include "unlocks/food_table.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
namespace names = main_menu_names;

// The shelf art (920 × 780) drawn 600 wide: food i sits in cubby column i % 4, row i / 4, the
// first cubby's centre at art pixel (142.5, 155), the next ones 205 across and 225 down.
constexpr Vec2 kShelfArt{920, 780};
constexpr float kShelfScale = 600 / kShelfArt.x;
constexpr Vec2 kShelfCentre{0, 120};
// Each food sits up and left in its cubby (about 124 square) so that its count fits in the
// corner below and right of it without covering the picture.
constexpr float kShelfButton = 86;
constexpr float kFoodShift = 16;
constexpr float kCount = 34;
constexpr Vec2 kFirstCubby = Vec2{142.5f, 155} * kShelfScale;
constexpr Vec2 kCubbyPitch = Vec2{205, 225} * kShelfScale;
constexpr eng::GridSpec kCubbies{.columns = 4, .cell = {kShelfButton, kShelfButton},
                                 .spacing = kCubbyPitch - Vec2{kShelfButton, kShelfButton},
                                 .padding = {.left = kFirstCubby.x - kShelfButton / 2 - kFoodShift,
                                             .top = kFirstCubby.y - kShelfButton / 2 - kFoodShift}};
// More foods than one shelf's twelve cubbies fill further shelves below it, and the shelf
// scrolls a whole shelf at a time.
constexpr Vec2 kShelfSize = kShelfArt * kShelfScale;
constexpr int kCubbiesPerShelf = 12;
constexpr int kShelves = (content::kFoodCount + kCubbiesPerShelf - 1) / kCubbiesPerShelf;
// The tray art (700 × 300) drawn 1000 wide; its inner surface holds the spots: the back row
// from the left, then the front row between them.
constexpr Vec2 kTraySize{1000, 429};
constexpr Vec2 kTrayCentre{0, -356};
constexpr float kPiece = 110;  // drawn at 0.9 of this on the tray
constexpr float kRemoveControl = 60;
// A finger wide on the screen, on a piece drawn smaller than its template.
constexpr Vec2 kRemoveTouch = Vec2{kFingerPixels, kFingerPixels} * (1 / ItemsSpawner::kPieceScale);
constexpr float kSpotPitch = 133;
constexpr int kBackRowSpots = 6;
// The inner surface spans -233 to -465: the rows keep 12 px from its edges.
constexpr float kBackRowY = -295;
constexpr float kFrontRowY = -403;

std::string number(int n) { return std::to_string(n); }

Node shelfButton(int food) {
  return ButtonDef{.name = names::kShelfButton + number(food + 1), .face = content::food(food).art,
                   .place = {.touchSize = {kFingerPixels, kFingerPixels}}, .children = {
      LabelDef{.name = "txFoods" + number(food + 1), .text = "0", .fontSize = kCount,
               .place = {kBottomRight, {kCount, -kCount}, {kCount, kCount}}}}};
}

// Shelf `page` (from 0) from the top: the shelf's art and the buttons of its foods.
Node shelf(int page) {
  const int first = page * kCubbiesPerShelf;
  const int foods = std::min(kCubbiesPerShelf, content::kFoodCount - first);
  return GroupDef{.name = "Shelf" + number(page + 1), .place = {kTop, {0, -page * kShelfSize.y}, kShelfSize}, .children = {
      ImageDef{.name = "ShelfArt", .art = "shelf", .place = {.size = kShelfSize}, .touchable = false},
      GridDef{.name = "ShelfButtons", .place = {.size = kShelfSize}, .grid = kCubbies,
              .items = repeat(foods, [first](int i) { return shelfButton(first + i); })}}};
}

// A row of `count` spots, the first named "Spot" `first`.
Node spotRow(const char* name, int first, int count, float y) {
  return GridDef{.name = name, .place = {kCentre, {0, y}, {count * kSpotPitch - (kSpotPitch - kPiece), kPiece}},
                 .grid = {.columns = count, .cell = {kPiece, kPiece}, .spacing = {kSpotPitch - kPiece, 0}},
                 .items = repeat(count, [first](int i) { return GroupDef{.name = names::kTraySpot + number(first + i)}; })};
}

// The remove control sits on the corner of a piece that faces away from the other row: the
// rows lie closer than two of its touch areas, the spots of one row far enough apart.
std::vector<Vec2> removeCorners() {
  std::vector<Vec2> corners(ItemsSpawner::kTraySpots, kBottomRight);
  std::fill_n(corners.begin(), kBackRowSpots, kTopRight);
  return corners;
}

// One piece of `food`: its picture and, on its corner, the control that takes it off again.
ItemsSpawner::PieceTemplate pieceTemplate(int food, eng::Ref<ItemsSpawner> spawner) {
  return [food, spawner](GameObject& parent) {
    // Flying pieces must not catch the taps meant for the shelf.
    const Subtree made = instantiate(parent, ImageDef{.name = "Piece" + number(food + 1), .art = content::food(food).art,
        .place = {.size = {kPiece, kPiece}}, .touchable = false, .children = {
            ButtonDef{.name = "DeleteFood" + number(food + 1), .face = "button_red", .icon = "icon_close",
                      .place = {kTopRight, {}, {kRemoveControl, kRemoveControl}, {}, kRemoveTouch},
                      .hidden = true}}});
    auto& piece = made.root();
    auto& remove = made.get<eng::Button>("DeleteFood" + number(food + 1));
    if (auto* live = spawner.get()) bindClick(remove, *live, &ItemsSpawner::DeleteFood, food + 1);
    auto& control = piece.AddComponent<TrayRemoveControl>();
    control.spawner = spawner;
    control.food = food;
    control.control = eng::Ref<GameObject>(&remove.gameObject());
    control.spotCorners = removeCorners();
    return piece.shared_from_this();
  };
}

}  // namespace

GatheringControls setupGathering(const Popup& popup) {
  GameObject& panel = popup.panel;
  // Its own object: the tick's scene change runs as its sequence, which must outlive the popup.
  auto& spawner = GameObject::Create("ItemsSpawner")->AddComponent<ItemsSpawner>();
  const eng::Ref<ItemsSpawner> spawnerRef(&spawner);

  // Pieces in flight are drawn over the pieces already lying on the tray; the spots come last,
  // so what marks a spot is drawn over both.
  const Subtree gathering = fillPanel(panel, "Gathering", {
      ScrollDef{.name = "Shelves", .place = {kCentre, kShelfCentre, kShelfSize}, .snap = kShelfSize.y, .content = {
          GroupDef{.name = "ShelfPages", .place = {kTopLeft, {}, {kShelfSize.x, kShelves * kShelfSize.y}},
                   .children = repeat(kShelves, shelf)}}},
      ImageDef{.name = "Tray", .art = "tray", .place = {kCentre, kTrayCentre, kTraySize}, .touchable = false},
      GroupDef{.name = "foodHolder", .place = {.size = kBigPanel}},
      GroupDef{.name = names::kFlyingFood, .place = {.size = kBigPanel}},
      GroupDef{.name = "TraySpots", .place = {.size = kBigPanel}, .children = {
          spotRow("BackRow", 0, kBackRowSpots, kBackRowY),
          spotRow("FrontRow", kBackRowSpots, ItemsSpawner::kTraySpots - kBackRowSpots, kFrontRowY)}},
      ButtonDef{.name = "tickBtn", .face = "button_green", .icon = "icon_tick", .place = {kCentre, {375, 120}, {140, 140}},
                .hidden = true}});

  scrollOnlyWhen(gathering["Shelves"], kShelves > 1);
  GatheringControls controls;
  spawner.foodHold.resize(content::kFoodCount);
  for (int food = 0; food < content::kFoodCount; ++food) {
    auto& button = gathering.get<eng::Button>(names::kShelfButton + number(food + 1));
    bindClick(button, spawner, &ItemsSpawner::GenerateFood, food + 1);
    spawner.foodHold[food].txFoods = eng::Ref<eng::Label>(&gathering.get<eng::Label>("txFoods" + number(food + 1)));
    spawner.startingPos.emplace_back(button.gameObject().GetComponent<eng::RectTransform>());
    spawner.footTemplate.push_back(pieceTemplate(food, spawnerRef));
    controls.shelf.push_back(&button);
  }
  for (int spot = 0; spot < ItemsSpawner::kTraySpots; ++spot) {
    auto& marker = gathering[names::kTraySpot + number(spot)];
    spawner.target.push_back({eng::Ref<eng::RectTransform>(marker.GetComponent<eng::RectTransform>()), true});
    controls.spots.push_back(&marker);
  }
  spawner.foodHolder = eng::Ref<GameObject>(&gathering["foodHolder"]);
  spawner.canvas = eng::Ref<GameObject>(&gathering[names::kFlyingFood]);

  auto& tick = gathering.get<eng::Button>("tickBtn");
  bindClick(tick, spawner, &ItemsSpawner::TickBtn);
  spawner.tickBtn = eng::Ref<GameObject>(&tick.gameObject());

  setupOrderTicket(popup.root, [spawnerRef](int food) {
    auto* live = spawnerRef.get();
    return live ? live->piecesOnTray(food) : 0;
  });
  return controls;
}

}  // namespace scenes
