#include "scenes/main_menu_names.h"
#include "scenes/shop_setup.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/grid_layout.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "scenes/bind_click.h"
#include "scenes/buy_popup_setup.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_tree.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "serving/progress_manager.h"
#include "ui/ui_controller.h"
#include "unlocks/item_info_manager.h"
#include "unlocks/food_table.h"
#include "unlocks/item_infos.h"
#include "unlocks/state_lock.h"
#include "toolkit/voice.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

using content::FoodUnlock;
using content::kFoodCount;

constexpr Vec2 kCard{200, 260};
constexpr eng::GridSpec kGrid{.columns = 4, .cell = kCard, .spacing = {10, 15}};
constexpr Vec2 kViewSwitchAt{-30, -60};
// The grid shows three rows at a time and scrolls, a row at a step, when the foods need more.
constexpr int kGridRowsShown = 3;
constexpr int kGridRows = (kFoodCount + kGrid.columns - 1) / kGrid.columns;
constexpr float gridHeight(int rows) { return rows * kCard.y + (rows - 1) * kGrid.spacing.y; }
constexpr float kShelfScale = 2;
constexpr eng::GridSpec kShelf{.columns = kFoodCount, .cell = kCard * kShelfScale, .spacing = {24, 0},
                               .padding = {.left = 20, .top = 45, .right = 20}};
constexpr float kShelfHeight = kCard.y * kShelfScale + 90;
constexpr Vec2 kBadge{184, 58};
constexpr float kBadgeLift = 14;  // from the card's lower edge
// A card's food picture, ending just above its name.
constexpr float kPictureTop = 14;
constexpr float kPicture = 124;
// From the card's centre: over the picture, clear of the name below it.
constexpr Vec2 kPadlockAt{0, 46};
constexpr float kPadlock = 80;
constexpr Vec2 kInfoPicture{340, 340};  // the information popup's picture of the food
constexpr float kBadgeText = 30;
constexpr float kLevelMedal = 78;  // a little taller than the badge it sits on
constexpr float kLevelNumber = 56;
constexpr eng::Color kOverlay{0.2f, 0.13f, 0.1f, 0.45f};

// A pill with an icon and a short text on a card's lower edge; a badge that stands for a lock
// also lays a dark veil with a padlock over the picture. The veil's art is the top of the
// card's face with its rounded corners, drawn over the whole card.
Node badge(const char* name, const char* face, const char* icon, const std::string& text, float scale, bool veiled) {
  const Vec2 size = kBadge * scale;
  std::vector<Node> parts{
      ImageDef{.name = "Icon", .art = icon, .place = {kLeft, {4 * scale, 0}, {size.y, size.y}}, .touchable = false}};
  if (!text.empty())
    parts.push_back(LabelDef{.name = "Text", .text = text, .fontSize = kBadgeText * scale,
                             .place = {kRight, {-6 * scale, 0}, {size.x - size.y - 8 * scale, size.y}}, .color = kWhite});
  if (veiled)
    parts.push_back(ImageDef{.name = "LockOverlay", .art = "shop_card_veil_top",
                             .place = {kBottom, {0, -kBadgeLift * scale}, kCard * scale}, .color = kOverlay,
                             .touchable = false, .children = {ImageDef{
                                 .name = "Lock", .art = "icon_lock",
                                 .place = {kCentre, kPadlockAt * scale, Vec2{kPadlock, kPadlock} * scale}, .touchable = false}}});
  return ImageDef{.name = name, .art = face, .place = {kBottom, {0, kBadgeLift * scale}, size}, .preserveAspect = false,
                  .touchable = false, .hidden = true, .children = std::move(parts)};
}

// The level a food waits for, read by a child who knows numbers but not yet words: the
// padlock, and the number on a gold medal at the badge's right end.
Node levelBadge(int level, float scale) {
  Node made = badge("Level", "button_red", "icon_lock", "", scale, true);
  const float medal = kLevelMedal * scale;
  std::get<ImageDef>(made.def).children.push_back(ImageDef{
      .name = "Medal", .art = "level_badge", .place = {kRight, {-4 * scale, 0}, {medal, medal}}, .touchable = false,
      .children = {LabelDef{.name = "Number", .text = std::to_string(level), .fontSize = kLevelNumber * scale,
                            .place = {kCentre, {0, -3 * scale}, {medal, medal * 0.7f}}}}});
  return made;
}

// A food's button: picture, name and the badges of how the food is unlocked.
Node foodCard(const std::string& name, int food, float scale) {
  const content::Food& entry = content::food(food);
  std::vector<Node> parts{
      ImageDef{.name = "Picture", .art = entry.art, .place = {kTop, {0, -kPictureTop * scale}, Vec2{kPicture, kPicture} * scale},
               .touchable = false},
      LabelDef{.name = "Name", .text = entry.name, .fontSize = 34 * scale,
               .place = {kBottom, {0, 78 * scale}, Vec2{190, 44} * scale}},
      badge("Owned", "button_green", "icon_tick", "Yours", scale, false)};
  switch (entry.unlock) {
    case FoodUnlock::Unset:
    case FoodUnlock::Owned: break;
    case FoodUnlock::Cash:
      parts.push_back(badge(main_menu_names::kPriceBadge, "button_orange", "icon_cash", std::to_string(entry.price), scale, false));
      parts.push_back(levelBadge(entry.level, scale));
      break;
    case FoodUnlock::Day:
      parts.push_back(badge("DayLock", "button_red", "icon_calendar", "Day " + std::to_string(entry.day), scale, true));
      break;
    case FoodUnlock::Video:
      parts.push_back(badge(main_menu_names::kWatchAdBadge, "button_round", "icon_ad", "Watch", scale, true));
      break;
  }
  return ButtonDef{.name = name, .face = "shop_card", .place = {kCentre, {}, kCard * scale}, .children = std::move(parts)};
}

// Each badge has a child called Text, so the path must start with the badge's name to reach the
// right one.
eng::Label* labelOf(const Subtree& card, const char* badgeName) { return &card.get<eng::Label>(std::string(badgeName) + "/Text"); }

// Gives a built card its record and lock component and opens the popup for it when tapped.
ShopItem wireCard(const Subtree& card, int food, ItemInfoManager& manager) {
  const content::Food& sale = content::food(food);
  GameObject& object = card.root();
  auto& record = object.AddComponent<ItemInfos>();
  record.foodstring = sale.name;
  record.Prices = sale.price;
  record.Level = sale.level;
  record.Days = sale.day;
  record.index = food;
  GameObject& owned = card["Owned"];
  record.OwnedState = eng::Ref<GameObject>(&owned);
  ShopItem item{food, object, card.get<eng::Button>(), record, owned, nullptr, nullptr, nullptr, nullptr};

  switch (sale.unlock) {
    case FoodUnlock::Unset:
    case FoodUnlock::Owned:
    case FoodUnlock::Cash: {
      // The lock shows the right badge when it starts; until then the owned one stands.
      owned.SetActive(true);
      auto& lock = object.AddComponent<StateLock>();
      lock.owned = eng::Ref<GameObject>(&owned);
      if (sale.unlock != FoodUnlock::Cash) {
        lock.isOwned = true;
        break;
      }
      item.price = &card[main_menu_names::kPriceBadge];
      item.level = &card["Level"];
      lock.price = eng::Ref<GameObject>(item.price);
      lock.level = eng::Ref<GameObject>(item.level);
      lock.txPrice = eng::Ref<eng::Label>(labelOf(card, main_menu_names::kPriceBadge));
      // No words on the level badge: its medal shows the level's number.
      lock.useStoredKeys = true;
      lock.playerpreflevelName = content::levelKey(food);
      lock.playerpreflevellPrice = content::priceKey(food);
      lock.ispriced = true;
      lock.itemPrice = sale.price;
      lock.islevel = sale.level > 0;
      lock.levelnumber = sale.level;
      break;
    }
    case FoodUnlock::Day:
      // Locked until the calendar day is claimed; the day-gated lock takes it from here.
      item.dayLock = &card["DayLock"];
      item.dayLock->SetActive(true);
      record.isLock = true;
      break;
    case FoodUnlock::Video:
      // Locked until an ad is watched; the watch-ad lock takes it from here.
      item.watchAd = &card[main_menu_names::kWatchAdBadge];
      item.watchAd->SetActive(true);
      record.WatchadState = eng::Ref<GameObject>(item.watchAd);
      record.isWatchad = true;
      break;
  }

  // The information popup is filled for this food, then opened.
  eng::Ref<ItemInfoManager> shop(&manager);
  item.button.onClick.AddListener([shop, food] {
    if (auto* live = shop.get()) live->OpenMessage(food);
    if (auto* controller = UIController::instace.get()) controller->Open_Iteminfo();
  });
  return item;
}

// The two views of the foods in the shop panel: the grid, which scrolls down when the foods
// fill more rows than it shows, and the shelf of big cards that scrolls sideways; a corner
// button switches between them.
Node shopViews() {
  const float shelfWidth = kShelf.padding.left + kShelf.padding.right + kFoodCount * kShelf.cell.x +
                           (kFoodCount - 1) * kShelf.spacing.x;
  const Vec2 gridWindow{kGrid.columns * kCard.x + (kGrid.columns - 1) * kGrid.spacing.x, gridHeight(kGridRowsShown)};
  return GroupDef{
      .name = "ShopViews",
      .place = {kCentre, {}, {900, 1100}},
      .children = {
          ScrollDef{.name = "ShopGrid", .place = {kCentre, {0, -50}, gridWindow}, .snap = kCard.y + kGrid.spacing.y,
                    .content = {GridDef{.name = "Grid", .place = {kTopLeft, {}, {gridWindow.x, gridHeight(kGridRows)}},
                                        .grid = kGrid, .items = repeat(kFoodCount, [](int food) {
                                          return foodCard(main_menu_names::kShopGridItem + std::to_string(food), food, 1);
                                        })}}},
          ScrollDef{.name = "ShopShelf", .place = {kCentre, {0, -40}, {840, kShelfHeight}}, .vertical = false,
                    .horizontal = true,
                    .content = {GridDef{.name = "Shelf", .place = {kTopLeft, {}, {shelfWidth, kShelfHeight}}, .grid = kShelf,
                                        .items = repeat(kFoodCount, [](int food) {
                                          return foodCard(main_menu_names::kShopShelfItem + std::to_string(food), food,
                                                          kShelfScale);
                                        })}}},
          // On the panel's corner, clear of the grid's last row.
          ButtonDef{.name = "ShelfView", .icon = "icon_shelf", .place = {kBottomLeft, kViewSwitchAt, {150, 150}}},
          ButtonDef{.name = "GridView", .icon = "icon_grid", .place = {kBottomLeft, kViewSwitchAt, {150, 150}},
                    .hidden = true},
      }};
}

// The two buttons lie in the same place and exactly one is meant to show. GridView is built
// hidden, which fits the grid being the first view.
void bindViewSwitch(const Subtree& views) {
  struct View {
    const char* button;  // hides itself and shows the other button
    const char* other;
    const char* shows;
    const char* hides;
  };
  // Tapping ShelfView hides it, shows GridView in its place, shows ShopShelf and hides ShopGrid.
  // The second row is the exact reverse, so two taps restore the start.
  for (const View& view : {View{"ShelfView", "GridView", "ShopShelf", "ShopGrid"},
                           View{"GridView", "ShelfView", "ShopGrid", "ShopShelf"}}) {
    // Names are resolved now and the handler takes a copy of the references, so a tap needs
    // neither the subtree nor this table. An object that no longer exists is skipped.
    const std::array<std::pair<eng::Ref<GameObject>, bool>, 4> changes{{{&views[view.button], false},
                                                                        {&views[view.other], true},
                                                                        {&views[view.shows], true},
                                                                        {&views[view.hides], false}}};
    views.get<eng::Button>(view.button).onClick.AddListener([changes] {
      Larkspur::PreSounds::Play(0);
      Larkspur::PreVibration::VibrationType(1, false);
      for (const auto& [part, shown] : changes)
        if (auto* object = part.get()) object->SetActive(shown);
    });
  }
}

// The information popup: the food's picture, name and line, and the four action buttons in
// one place (exactly one shows). The price sits on the buy button, the unlock text on the lock.
Subtree fillInformation(GameObject& panel, ItemInfoManager& manager) {
  namespace names = main_menu_names;
  constexpr UIPlace kAction{kBottom, {0, 90}, {520, 170}};
  const Subtree info = fillPanel(panel, "Information", {
      GroupDef{.name = "ItemImages", .place = {kCentre, {0, 190}, kInfoPicture}, .children = repeat(kFoodCount, [](int food) {
                 return ImageDef{.name = "ItemImage" + std::to_string(food), .art = content::food(food).art,
                                 .place = {.size = kInfoPicture}, .touchable = false, .hidden = true};
               })},
      LabelDef{.name = "txName", .fontSize = 84, .place = {kCentre, {0, -40}, {760, 110}}},
      LabelDef{.name = "txMessage", .fontSize = 50, .place = {kCentre, {0, -150}, {780, 100}}},
      ButtonDef{.name = names::kBtnOwn, .face = "button_green", .icon = "icon_tick", .caption = "Yours!", .place = kAction},
      ButtonDef{.name = names::kBtnBuy, .face = "button_orange", .icon = "icon_cash", .caption = "$0", .place = kAction,
                .hidden = true},
      ButtonDef{.name = names::kBtnWatchAd, .face = "button_green", .icon = "icon_ad", .caption = "Watch", .place = kAction,
                .hidden = true},
      ImageDef{.name = names::kBtnLock, .art = "button_red", .place = {kAction.anchor, kAction.position, {700, 170}},
               .preserveAspect = false, .hidden = true, .children = {
          ImageDef{.name = "Icon", .art = "icon_lock", .place = {kLeft, {30, 0}, {120, 120}}, .touchable = false},
          LabelDef{.name = "txLevel", .fontSize = 56, .place = {kRight, {-30, 0}, {520, 170}}, .color = kWhite}}}});

  for (int food = 0; food < kFoodCount; ++food) {
    manager.itemImage.emplace_back(&info["ItemImage" + std::to_string(food)]);
    manager.itemInfos.push_back({content::food(food).name, content::food(food).description});
  }
  manager.txName = eng::Ref<eng::Label>(&info.get<eng::Label>("txName"));
  manager.txMessage = eng::Ref<eng::Label>(&info.get<eng::Label>("txMessage"));
  Larkspur::speak(*manager.txName);
  Larkspur::speak(*manager.txMessage);
  info.get<eng::Button>(names::kBtnOwn).onClick.AddListener([] {
    if (auto* controller = UIController::instace.get()) controller->Close_ItemInfo();
  });
  bindClick(info.get<eng::Button>(names::kBtnBuy), manager, &ItemInfoManager::OpenBuyPopup);
  manager.txPrices = eng::Ref<eng::Label>(&info.get<eng::Label>(std::string(names::kBtnBuy) + "/Caption"));
  manager.txLevel = eng::Ref<eng::Label>(&info.get<eng::Label>("txLevel"));
  manager.btnOwn = eng::Ref<GameObject>(&info[names::kBtnOwn]);
  manager.btnBuy = eng::Ref<GameObject>(&info[names::kBtnBuy]);
  manager.btnWatchAd = eng::Ref<GameObject>(&info[names::kBtnWatchAd]);
  manager.btnLock = eng::Ref<GameObject>(&info[names::kBtnLock]);
  return info;
}

}  // namespace

ShopItems setupShop(GameObject& canvas, GameObject& shopPanel, GameObject& infoPanel, ProgressManager& progress) {
  auto& manager = GameObject::Create("ItemInfoManager")->AddComponent<ItemInfoManager>();

  const Subtree views = instantiate(shopPanel, shopViews());
  bindViewSwitch(views);
  // The tutorial's hand hangs below a card of the last row, uncut while every row shows.
  scrollOnlyWhen(views["ShopGrid"], kGridRows > kGridRowsShown);
  std::vector<ShopItem> grid, shelf;
  for (int food = 0; food < kFoodCount; ++food) {
    grid.push_back(wireCard(views.scope("ShopGrid/Grid/" + std::string(main_menu_names::kShopGridItem) + std::to_string(food)), food,
                            manager));
    shelf.push_back(wireCard(
        views.scope("ShopShelf/Shelf/" + std::string(main_menu_names::kShopShelfItem) + std::to_string(food)), food, manager));
  }
  manager.ShopOffatStart = eng::Ref<GameObject>(&views["ShopShelf"]);
  for (auto& item : grid) manager.itemDetail.emplace_back(&item.record);
  for (auto& item : shelf) manager.itemDetail2.emplace_back(&item.record);
  for (auto* list : {&grid, &shelf})
    for (auto& item : *list)
      if (auto* lock = item.object.GetComponent<StateLock>(); lock && lock->islevel)
        progress.stateLocks.emplace_back(lock);

  if (auto* controller = UIController::instace.get()) manager.itemInfopopup = controller->ItemInfo_PopUp;
  const Subtree info = fillInformation(infoPanel, manager);

  const BuyPopup buy = addBuyPopups(canvas, manager, "Food");
  return {manager, std::move(grid), std::move(shelf), info[main_menu_names::kBtnWatchAd], info[main_menu_names::kBtnBuy],
          buy.confirm.gameObject()};
}

}  // namespace scenes
