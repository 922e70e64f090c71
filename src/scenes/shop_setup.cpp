#include "scenes/shop_setup.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "scenes/buy_popup_setup.h"
#include "scenes/scene_kit.h"
#include "serving/progress_manager.h"
#include "ui/ui_controller.h"
#include "unlocks/item_info_manager.h"
#include "unlocks/item_infos.h"
#include "unlocks/state_lock.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

// How each food is unlocked (scene settings). Owned foods are the fresh install's list.
enum class Unlock { Owned, Cash, Day, WatchAd };
struct Sale {
  Unlock unlock;
  int price = 0;
  int level = 0;  // 0: no level needed
  int day = 0;
};
constexpr std::array<Sale, kFoodKinds> kSales{{
    {Unlock::Owned},
    {Unlock::Owned},
    {Unlock::Owned},
    {Unlock::Cash, 250, 3},
    {Unlock::Day, 0, 0, 2},
    {Unlock::WatchAd},
    {Unlock::Cash, 400, 4},
    {Unlock::Day, 0, 0, 3},
    {Unlock::Cash, 350},
    {Unlock::WatchAd},
    {Unlock::Cash, 600, 6},
    {Unlock::WatchAd},
}};

// The two lock keys of a cash food; both lists' locks use the same ones, so they agree.
std::string levelKey(int food) { return "FoodLevel" + std::to_string(food); }
std::string priceKey(int food) { return "FoodPrice" + std::to_string(food); }

constexpr Vec2 kCard{200, 260};
constexpr Vec2 kGridStep{210, 275};
constexpr int kGridColumns = 4;
constexpr Vec2 kShelfCard{300, 390};
constexpr float kShelfStep = 320;
constexpr Vec2 kBadge{184, 58};
constexpr float kBadgeText = 30;
constexpr eng::Color kOverlay{0.2f, 0.13f, 0.1f, 0.45f};

// A pill with an icon and a short text, drawn on a card's lower edge (scaled with the card).
GameObject& badge(GameObject& card, const char* name, const char* face, const char* icon, const std::string& text,
                  float scale, eng::Label** label = nullptr) {
  const Vec2 size = kBadge * scale;
  auto& pill = makeImage(card, name, face, {{0.5f, 0}, {0, 14 * scale}, size});
  pill.preserveAspect = false;
  pill.raycastTarget = false;
  auto& object = pill.gameObject();
  if (icon) makeImage(object, "Icon", icon, {{0, 0.5f}, {4 * scale, 0}, {size.y, size.y}}).raycastTarget = false;
  auto& caption = makeLabel(object, "Text", text, kBadgeText * scale,
                            {{1, 0.5f}, {-6 * scale, 0}, {size.x - size.y - 8 * scale, size.y}}, kWhite);
  if (label) *label = &caption;
  return object;
}

// The dark veil with a lock over a card's picture, for a food that waits for something.
void veil(GameObject& badgeObject, float scale) {
  auto& shade = makeImage(badgeObject, "LockOverlay", "", {{0.5f, 0}, {0, kBadge.y * scale + 10 * scale},
                                                            Vec2{kCard.x - 24, 170} * scale});
  shade.color = kOverlay;
  shade.raycastTarget = false;
  makeImage(shade.gameObject(), "Lock", "icon_lock", {{0.5f, 0.5f}, {}, Vec2{90, 90} * scale}).raycastTarget = false;
}

ShopItem makeCard(GameObject& parent, const std::string& name, int food, UIPlace place, float scale,
                  ItemInfoManager& manager) {
  const Sale& sale = kSales[food];
  const FoodEntry& entry = kFoodCatalogue[food];
  auto& button = makeButton(parent, name, "shop_card", "", "", place);
  auto& card = button.gameObject();
  makeImage(card, "Picture", entry.art, {{0.5f, 1}, {0, -24 * scale}, Vec2{140, 140} * scale}).raycastTarget = false;
  makeLabel(card, "Name", entry.name, 34 * scale, {{0.5f, 0}, {0, 78 * scale}, Vec2{190, 44} * scale});

  auto& record = card.AddComponent<ItemInfos>();
  record.foodstring = entry.name;
  record.Prices = sale.price;
  record.Level = sale.level;
  record.Days = sale.day;
  record.index = food;
  auto& owned = badge(card, "Owned", "button_green", "icon_tick", "Yours", scale);
  record.OwnedState = eng::Ref<GameObject>(&owned);
  ShopItem item{food, card, button, record, owned, nullptr, nullptr, nullptr, nullptr};

  switch (sale.unlock) {
    case Unlock::Owned:
    case Unlock::Cash: {
      auto& lock = card.AddComponent<StateLock>();
      lock.owned = eng::Ref<GameObject>(&owned);
      if (sale.unlock == Unlock::Owned) {
        lock.isOwned = true;
        break;
      }
      eng::Label* priceText = nullptr;
      eng::Label* levelText = nullptr;
      item.price = &badge(card, "Price", "button_orange", "icon_cash", std::to_string(sale.price), scale, &priceText);
      item.level = &badge(card, "Level", "button_red", "icon_lock", "", scale, &levelText);
      levelText->fontSize = 22 * scale;
      veil(*item.level, scale);
      lock.price = eng::Ref<GameObject>(item.price);
      lock.level = eng::Ref<GameObject>(item.level);
      lock.txPrice = eng::Ref<eng::Label>(priceText);
      lock.txLevel = eng::Ref<eng::Label>(levelText);
      lock.useStoredKeys = true;
      lock.playerpreflevelName = levelKey(food);
      lock.playerpreflevellPrice = priceKey(food);
      lock.ispriced = true;
      lock.itemPrice = sale.price;
      lock.islevel = sale.level > 0;
      lock.levelnumber = sale.level;
      break;
    }
    case Unlock::Day:
      // Locked until the calendar day is claimed; the day-gated lock takes it from here.
      item.dayLock = &badge(card, "DayLock", "button_red", "icon_calendar", "Day " + std::to_string(sale.day), scale);
      veil(*item.dayLock, scale);
      record.isLock = true;
      owned.SetActive(false);
      break;
    case Unlock::WatchAd:
      // Locked until an ad is watched; the watch-ad lock takes it from here.
      item.watchAd = &badge(card, "WatchAd", "button_round", "icon_ad", "Watch", scale);
      veil(*item.watchAd, scale);
      record.WatchadState = eng::Ref<GameObject>(item.watchAd);
      record.isWatchad = true;
      owned.SetActive(false);
      break;
  }
  for (GameObject* other : {item.price, item.level}) 
    if (other) other->SetActive(false);

  // The information popup is filled for this food, then opened.
  eng::Ref<ItemInfoManager> shop(&manager);
  button.onClick.AddListener([shop, food] {
    if (auto* live = shop.get()) live->OpenMessage(food);
    if (auto* controller = UIController::instace.get()) controller->Open_Iteminfo();
  });
  return item;
}

// Listens on a button for one of the manager's operations.
template <class Operation>
void bind(eng::Button& button, ItemInfoManager& manager, Operation operation) {
  eng::Ref<ItemInfoManager> shop(&manager);
  button.onClick.AddListener([shop, operation] {
    if (auto* live = shop.get()) (live->*operation)();
  });
}

eng::Label& captionOf(eng::Button& button) { return *button.gameObject().findChild("Caption")->GetComponent<eng::Label>(); }

// The information popup: the food's picture, name and line, and the four action buttons in
// one place (exactly one shows). The price sits on the buy button, the unlock text on the lock.
eng::GameObject& fillInformation(GameObject& panel, ItemInfoManager& manager) {
  for (int food = 0; food < kFoodKinds; ++food) {
    auto& picture = makeImage(panel, "ItemImage" + std::to_string(food), kFoodCatalogue[food].art,
                              {{0.5f, 0.5f}, {0, 190}, {340, 340}});
    picture.raycastTarget = false;
    picture.gameObject().SetActive(false);
    manager.itemImage.emplace_back(&picture.gameObject());
    manager.itemInfos.push_back({kFoodCatalogue[food].name, kFoodCatalogue[food].description});
  }
  manager.txName = eng::Ref<eng::Label>(&makeLabel(panel, "txName", "", 84, {{0.5f, 0.5f}, {0, -40}, {760, 110}}));
  manager.txMessage =
      eng::Ref<eng::Label>(&makeLabel(panel, "txMessage", "", 50, {{0.5f, 0.5f}, {0, -150}, {780, 100}}));

  const UIPlace action{{0.5f, 0}, {0, 90}, {520, 170}};
  auto& own = makeButton(panel, names::kBtnOwn, "button_green", "icon_tick", "Yours!", action);
  own.onClick.AddListener([] {
    if (auto* controller = UIController::instace.get()) controller->Close_ItemInfo();
  });
  auto& buy = makeButton(panel, names::kBtnBuy, "button_orange", "icon_cash", "$0", action);
  bind(buy, manager, &ItemInfoManager::OpenBuyPopup);
  auto& watch = makeButton(panel, names::kBtnWatchAd, "button_green", "icon_ad", "Watch", action);
  auto& lock = makeImage(panel, names::kBtnLock, "button_red", {action.anchor, action.position, {700, 170}});
  lock.preserveAspect = false;
  makeImage(lock.gameObject(), "Icon", "icon_lock", {{0, 0.5f}, {30, 0}, {120, 120}}).raycastTarget = false;
  auto& unlockText = makeLabel(lock.gameObject(), "txLevel", "", 56, {{1, 0.5f}, {-30, 0}, {520, 170}}, kWhite);

  manager.txPrices = eng::Ref<eng::Label>(&captionOf(buy));
  manager.txLevel = eng::Ref<eng::Label>(&unlockText);
  manager.btnOwn = eng::Ref<GameObject>(&own.gameObject());
  manager.btnBuy = eng::Ref<GameObject>(&buy.gameObject());
  manager.btnWatchAd = eng::Ref<GameObject>(&watch.gameObject());
  manager.btnLock = eng::Ref<GameObject>(&lock.gameObject());
  for (GameObject* button : {&buy.gameObject(), &watch.gameObject(), &lock.gameObject()}) button->SetActive(false);
  return watch.gameObject();
}

std::vector<ShopItem> fillGrid(GameObject& panel, ItemInfoManager& manager) {
  auto& grid = makeUIGroup(panel, "ShopGrid", {{0.5f, 0.5f}, {0, -50}, {kGridStep.x * kGridColumns, kGridStep.y * 3}});
  std::vector<ShopItem> items;
  for (int food = 0; food < kFoodKinds; ++food) {
    const int column = food % kGridColumns, row = food / kGridColumns;
    const Vec2 at{(column - 1.5f) * kGridStep.x, (1 - row) * kGridStep.y};
    items.push_back(makeCard(grid, names::kShopGridItem + std::to_string(food), food, {{0.5f, 0.5f}, at, kCard}, 1,
                             manager));
  }
  return items;
}

std::vector<ShopItem> fillShelf(GameObject& shelf, ItemInfoManager& manager) {
  std::vector<ShopItem> items;
  const float scale = kShelfCard.x / kCard.x;
  for (int food = 0; food < kFoodKinds; ++food)
    items.push_back(makeCard(shelf, names::kShopShelfItem + std::to_string(food), food,
                             {{0, 0.5f}, {20 + food * kShelfStep, 0}, kShelfCard}, scale, manager));
  return items;
}

}  // namespace

ShopItems setupShop(GameObject& canvas, GameObject& shopPanel, GameObject& infoPanel, ProgressManager& progress) {
  auto& manager = GameObject::Create("ItemInfoManager")->AddComponent<ItemInfoManager>();

  std::vector<ShopItem> grid = fillGrid(shopPanel, manager);
  auto& shelf = makeUIGroup(shopPanel, "ShopShelf", {{0.5f, 0.5f}, {0, -50}, {860, 420}});
  std::vector<ShopItem> shelfItems = fillShelf(shelf, manager);
  manager.ShopOffatStart = eng::Ref<GameObject>(&shelf);
  for (auto& item : grid) manager.itemDetail.emplace_back(&item.record);
  for (auto& item : shelfItems) manager.itemDetail2.emplace_back(&item.record);
  for (auto* list : {&grid, &shelfItems})
    for (auto& item : *list)
      if (auto* lock = item.object.GetComponent<StateLock>(); lock && lock->islevel)
        progress.stateLocks.emplace_back(lock);

  if (auto* controller = UIController::instace.get()) manager.itemInfopopup = controller->ItemInfo_PopUp;
  GameObject& watch = fillInformation(infoPanel, manager);

  eng::Ref<ItemInfoManager> shop(&manager);
  BuyPopup buy = makeBuyPopup(
      canvas, "FoodBuyPopup", [shop] { if (auto* live = shop.get()) live->BuyBtn(); },
      [shop] { if (auto* live = shop.get()) live->CloseBuyPopup(); });
  manager.buypopup = buy.popup;
  manager.txPrice = eng::Ref<eng::Label>(&buy.txPrice);
  manager.errorpopup = makeErrorPopup(canvas, "FoodErrorPopup");
  return {manager, std::move(grid), std::move(shelfItems), watch};
}

}  // namespace scenes
