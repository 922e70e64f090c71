#include "scenes/dress_up_setup.h"
#include "scenes/main_menu_names.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "scenes/buy_popup_setup.h"
#include "ui/tutorial_handle2.h"
#include "unlocks/dress_up_manager.h"
#include "unlocks/price_base_lock.h"
#include "unlocks/price_lock.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

// Scene settings of the wardrobe.
constexpr eng::Color kNormal{1, 1, 1, 1};
constexpr eng::Color kPressed{1.0f, 0.83f, 0.35f, 1};

constexpr Vec2 kTableArt{800, 520};
// The tab buttons in a row under the title; each tab's options in a 2 x 2 grid on the panel's
// right, the tabs' grids in one place.
constexpr eng::GridSpec kTabRow{.columns = kDressUpTabs, .cell = {170, 170}, .spacing = {30, 0}};
constexpr UIPlace kTabRowPlace{kTop, {0, -190}, {kDressUpTabs * 200 - 30, 170}};
constexpr Vec2 kOption{220, 286};
constexpr eng::GridSpec kOptionGrid{.columns = 2, .cell = kOption, .spacing = {20, 20}, .padding = {.left = 10, .top = 14}};
constexpr UIPlace kOptionsPlace{kCentre, {170, -160}, {480, 620}};
constexpr Vec2 kPreviewKeeper{300, 500};
constexpr eng::Color kOverlay{0.2f, 0.13f, 0.1f, 0.55f};
constexpr eng::Color kClear{1, 1, 1, 0};  // takes taps, draws nothing
constexpr Vec2 kLockBadge{200, 66};
constexpr float kLockIcon = 56;
constexpr float kLockBadgeLift = 14;  // from the card's lower edge, clear of its rim
constexpr eng::Color kLockBadgeTint{0.32f, 0.3f, 0.3f, 1};  // opaque, so it is no veil

// The looks drawn in the world follow the wardrobe's preview, so the keeper behind the popup
// changes with each choice.
class LookMirror : public eng::Component {
 public:
  std::vector<std::pair<eng::Ref<GameObject>, eng::Ref<GameObject>>> pairs;  // preview, world look
  void Update() override {
    // Compares first, so SetActive runs only on a change; a pair with an empty reference on either
    // side is skipped.
    for (auto& [preview, world] : pairs)
      if (preview && world && world->activeSelf() != preview->activeSelf()) world->SetActive(preview->activeSelf());
  }
};

// Shows `veil` exactly while its own object shows. The veil lies under the card's figure, so
// the figure keeps its colours, and the lock's icon and text over it; the locks show and hide
// the one object that holds the icon and text.
class VeilWhileShown : public eng::Component {
 public:
  eng::Ref<GameObject> veil;
  void OnEnable() override { show(true); }
  void OnDisable() override { show(false); }

 private:
  void show(bool shown) {
    if (auto* object = veil.get()) object->SetActive(shown);
  }
};

eng::Image& look(GameObject& parent, const std::string& name, const std::string& art, UIPlace place, bool shown = true) {
  return makeImage(parent, {.name = name, .art = art, .place = place, .touchable = false, .hidden = !shown});
}

const char* artOf(int tab, int option) { return content::outfit(tab, option).art; }
std::string tabName(int tab) { return content::kOutfitTabs[tab].name; }

// What an option's button shows: the keeper wearing it, or the table.
void optionPicture(GameObject& button, int tab, int option) {
  if (tab == content::kTableTab) {
    look(button, "Look", artOf(tab, option), {kCentre, {0, 10}, {200, 130}});
    return;
  }
  const UIPlace figure{kCentre, {0, 4}, {156, 260}};
  look(button, "Keeper", "keeper", figure);
  look(button, "Look", artOf(tab, option), figure);
}

// A locked option: a veil that darkens the card under its figure, and at the card's foot a dark
// pill holding an icon and a short text, whose own button takes the option's taps while the lock
// shows. The veil's art is the card's face, so it darkens the card to its rounded edge.
void addLockOverlay(DressUpOption& option, const char* name, const char* icon, const std::string& text) {
  GameObject& card = option.button.gameObject();
  GameObject& veil = makeImage(card, {.name = std::string(name) + "Veil", .art = "shop_card_veil", .place = {.size = kOption},
                                      .color = kOverlay, .touchable = false})
                         .gameObject();
  veil.setSiblingIndex(0);
  // Low on the card, so the head with its hair or hat stays in sight; white on dark reads on
  // any figure.
  const Subtree lock = instantiate(card, ImageDef{.name = name, .place = {.size = kOption}, .color = kClear, .children = {
      ImageDef{.name = "Badge", .art = "button_red", .place = {kBottom, {0, kLockBadgeLift}, kLockBadge}, .color = kLockBadgeTint,
               .preserveAspect = false, .touchable = false, .children = {
          ImageDef{.name = "Icon", .art = icon, .place = {kLeft, {8, 0}, {kLockIcon, kLockIcon}}, .touchable = false},
          LabelDef{.name = "Text", .text = text, .fontSize = 36,
                   .place = {kRight, {-8, 0}, {kLockBadge.x - kLockIcon - 20, kLockBadge.y}}, .color = kWhite}}}}});
  lock.root().AddComponent<VeilWhileShown>().veil = eng::Ref<GameObject>(&veil);
  option.lockOverlay = &lock.root();
  option.lockButton = &lock.root().AddComponent<eng::Button>();
  option.lockIcon = &lock["Badge/Icon"];
  option.lockText = &lock.get<eng::Label>("Badge/Text");
}

struct Preview {
  std::array<DressUpManager::Looks, kDressUpTabs> looks;
};

// The keeper behind the chosen table, on the panel's left.
Preview makePreview(GameObject& panel) {
  auto& stage = makeUIGroup(panel, {.name = "Preview", .place = {kCentre, {-255, -160}, {320, 640}}});
  look(stage, "Keeper", "keeper", {kCentre, {0, 70}, kPreviewKeeper});
  Preview preview;
  for (int tab = 0; tab < kDressUpTabs; ++tab)
    for (int option = 1; option <= kDressUpOptions; ++option) {
      const UIPlace place = tab == content::kTableTab ? UIPlace{kCentre, {0, -200}, sizeForWidth(kTableArt, 300)}
                                                      : UIPlace{kCentre, {0, 70}, kPreviewKeeper};
      auto& image = look(stage, tabName(tab) + std::to_string(option), artOf(tab, option), place, option == 1);
      preview.looks[tab].emplace_back(&image.gameObject());
    }
  return preview;
}

// Must name the tabs in the same order as choose(), or a tap would act on a different tab than the
// list holding its button.
DressUpManager::Buttons& buttonsOf(DressUpManager& manager, int tab) {
  switch (tab) {
    case 0: return manager.UiDressButton;
    case 1: return manager.UiHairButton;
    case 2: return manager.UiHatsButton;
    default: return manager.UiTableButton;
  }
}
void choose(DressUpManager& manager, int tab, int option) {
  switch (tab) {
    case 0: manager.ChoicDress(option); return;
    case 1: manager.ChoicHair(option); return;
    case 2: manager.ChoicHats(option); return;
    default: manager.ChoicTable(option); return;
  }
}

// The options of one tab: a 2 x 2 grid on the panel's right.
std::vector<DressUpOption> fillTab(GameObject& tabPanel, int tab, DressUpManager& manager, PriceBaseLock& shop) {
  std::vector<DressUpOption> options;
  eng::Ref<DressUpManager> wardrobe(&manager);
  for (int option = 1; option <= kDressUpOptions; ++option) {
    auto& button = makeButton(tabPanel, {.name = main_menu_names::kChoice[tab] + std::to_string(option), .face = "shop_card",
                                         .place = {.size = kOption}});
    button.disabledColor = {1, 1, 1, 1};  // the chosen option keeps its own colour
    optionPicture(button.gameObject(), tab, option);
    button.onClick.AddListener([wardrobe, tab, option] {
      if (auto* live = wardrobe.get()) choose(*live, tab, option);
    });
    buttonsOf(manager, tab).emplace_back(&button);

    DressUpOption made{button, nullptr, nullptr};
    const content::Outfit& outfit = content::outfit(tab, option);
    switch (outfit.unlock) {
      case content::OutfitUnlock::Unset:
      case content::OutfitUnlock::Owned: break;
      case content::OutfitUnlock::Cash: {
        addLockOverlay(made, main_menu_names::kPriceLock, "icon_cash", "");
        auto& lock = button.gameObject().AddComponent<PriceLock>();
        lock.itemName = tabName(tab) + " " + std::to_string(option);
        lock.playerPrefName = outfit.priceKey;
        lock.isItemLockByPrice = true;
        lock.itemlock = eng::Ref<GameObject>(made.lockOverlay);
        lock.txPrice = eng::Ref<eng::Label>(made.lockText);
        // The buy popup's item number is the outfit's place among those sold for cash.
        const int item = static_cast<int>(shop.itemDetails.size());
        shop.itemDetails.push_back({.priceLocks = eng::Ref<PriceLock>(&lock), .itemPrice = outfit.price});
        eng::Ref<PriceBaseLock> buyer(&shop);
        made.lockButton->onClick.AddListener([buyer, item] {
          if (auto* live = buyer.get()) live->OpenBuyPopup(item);
        });
        break;
      }
      case content::OutfitUnlock::Video:
        addLockOverlay(made, main_menu_names::kWatchAdLock, "icon_ad", "Watch");
        break;
      case content::OutfitUnlock::Day:
        addLockOverlay(made, main_menu_names::kDayLock, "icon_calendar", "Day " + std::to_string(outfit.day));
        break;
    }
    options.push_back(made);
  }
  return options;
}

}  // namespace

LookOptions makeTables(Vec2 position, float width, int sortingOrder) {
  LookOptions tables{};
  for (int option = 1; option <= kDressUpOptions; ++option) {
    auto& table = makeProp({.name = "Table" + std::to_string(option), .art = artOf(content::kTableTab, option), .position = position,
                            .size = sizeForWidth(kTableArt, width), .order = sortingOrder, .hidden = option != 1});
    tables[option - 1] = &table.gameObject();
  }
  return tables;
}

void wearChosenLooks(const Keeper* keeper, const LookOptions* tables) {
  // A null argument leaves its lists in the manager empty. The options are added in order, so
  // position 0 is option 1.
  auto& manager = GameObject::Create("DressUpManager")->AddComponent<DressUpManager>();
  auto add = [](DressUpManager::Looks& looks, const LookOptions& options) {
    for (GameObject* option : options) looks.emplace_back(option);
  };
  if (keeper) {
    add(manager.dress, keeper->dress);
    add(manager.hairs, keeper->hair);
    add(manager.hats, keeper->hat);
  }
  if (tables) add(manager.table, *tables);
}

DressUpItems setupDressUp(GameObject& canvas, GameObject& panel, const Keeper& keeper) {
  auto& object = *GameObject::Create("DressUpManager");
  auto& manager = object.AddComponent<DressUpManager>();
  manager.normalColor = kNormal;
  manager.pressColor = kPressed;
  auto& shop = object.AddComponent<PriceBaseLock>();
  // The dress-up tutorial's pointers never show (its key is only ever written as 0).
  GameObject::Create("TutorialHandle2")->AddComponent<TutorialHandle2>();

  Preview preview = makePreview(panel);
  manager.dress = preview.looks[0];
  manager.hairs = preview.looks[1];
  manager.hats = preview.looks[2];
  manager.table = preview.looks[3];
  auto& mirror = keeper.body.AddComponent<LookMirror>();
  for (auto [tab, world] : {std::pair{0, &keeper.dress}, std::pair{1, &keeper.hair}, std::pair{2, &keeper.hat}})
    for (int option = 0; option < kDressUpOptions; ++option)
      mirror.pairs.emplace_back(preview.looks[tab][option], (*world)[option]);

  DressUpItems items{manager, shop, {}};
  eng::Ref<DressUpManager> wardrobe(&manager);
  // Drawn in reverse, so the first tab's panel lies on top while the others shrink away.
  std::array<GameObject*, kDressUpTabs> tabPanels{};
  for (int tab = kDressUpTabs - 1; tab >= 0; --tab)
    tabPanels[tab] = &instantiate(panel, GridDef{.name = tabName(tab) + "Tab", .place = kOptionsPlace,
                                                 .grid = kOptionGrid}).root();
  const Subtree tabs = instantiate(panel, GridDef{.name = "Tabs", .place = kTabRowPlace, .grid = kTabRow,
                                                  .items = repeat(kDressUpTabs, [](int tab) {
    return ButtonDef{.name = main_menu_names::kOpenTab + std::to_string(tab + 1), .icon = content::kOutfitTabs[tab].icon,
                     .place = {.size = kTabRow.cell}};
  })});
  for (int tab = 0; tab < kDressUpTabs; ++tab) {
    auto& tabButton = tabs.get<eng::Button>(main_menu_names::kOpenTab + std::to_string(tab + 1));
    tabButton.disabledColor = {1, 1, 1, 1};
    tabButton.onClick.AddListener([wardrobe, tab] {
      if (auto* live = wardrobe.get()) live->OpenTab(tab + 1);
    });
    manager.UiButton.emplace_back(&tabButton);
    auto& animator = tabPanels[tab]->AddComponent<eng::PopupAnimator>();
    animator.playIntroOnEnable = false;
    manager.popUiUps.emplace_back(&animator);
    items.options[tab] = fillTab(*tabPanels[tab], tab, manager, shop);
  }

  addBuyPopups(canvas, shop, "Dress");
  return items;
}

}  // namespace scenes
