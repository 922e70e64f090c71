// Settings layout per scene: the main menu shows three big on/off toggles (sound, music,
// haptics), which a small child can work with one tap; the kitchen and eating scenes show
// sliders with minus and plus buttons for sound and music.
#include "scenes/ui_controller_setup.h"

#include <string>

#include "engine/audio.h"
#include "engine/popup_animator.h"
#include "scenes/bind_click.h"
#include "scenes/game_settings.h"
#include "scenes/main_menu_names.h"
#include "scenes/message_box_setup.h"
#include "ui/ui_controller.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Ref;
using eng::Vec2;
using Operation = void (UIController::*)();
namespace names = main_menu_names;

// Scene settings.
constexpr const char* kClickClip = "sound_00_click";
constexpr const char* kPlayClip = "sound_18_confirm";

constexpr Vec2 kRoundButton{170, 170};
constexpr Vec2 kCornerButton{140, 140};
// Two of these share the foot of the privacy popup: set in 60 from each side they take 2 × (60 +
// 380) = 880 of the small panel's 900 width, so there is hardly room to widen them.
constexpr Vec2 kWideButton{380, 150};
constexpr float kTextSize = 58;

// For bars, which come without an animator; popups get theirs from makePopup. Each call adds a
// component, so call it once per object and keep the result in the controller's field for that
// bar.
Ref<eng::PopupAnimator> animate(GameObject& object, eng::PopupAnimation animation) {
  auto& animator = object.AddComponent<eng::PopupAnimator>();
  animator.animation = animation;
  return Ref<eng::PopupAnimator>(&animator);
}

// Makes a button and binds its click in one step. The operation is bound without a check, so
// unlike the popup's `close` it must not be null.
eng::Button& button(GameObject& parent, const ButtonDef& def, UIController& controller, Operation operation) {
  auto& made = makeButton(parent, def);
  bindClick(made, controller, operation);
  return made;
}

// A popup whose close button calls `close` (none when it is null).
Popup popup(GameObject& canvas, PopupDef def, UIController& controller, Operation close) {
  // Only the close button is bound here. Buttons that come in the definition's content have to be
  // looked up in the result's parts and bound by the caller.
  Popup made = makePopup(canvas, def);
  // Both tests count: the caller may pass no operation, and a popup defined without a closeName
  // has no button to bind.
  if (close && made.close) bindClick(*made.close, controller, close);
  return made;
}

// Call once per scene and before any button is made, since the bindings need the controller. It
// sits on an object of its own, outside the canvas, and the caller still has to set IsMainMenu and
// fill in the fields for the parts its scene has.
UIController& makeController() {
  auto& controller = GameObject::Create("UIController")->AddComponent<UIController>();
  controller.NormalSoundClip = eng::AudioClips::get(kClickClip);
  controller.PlaySoundClip = eng::AudioClips::get(kPlayClip);
  controller.PrivacyURL = std::string(settings::kPrivacyUrl);
  return controller;
}

// Links the controller to the counter's label but leaves the bar without an animation; the eating
// scene and the main menu add one afterwards, the starting tutorial does not.
CashCounter addCashCounter(GameObject& canvas, UIController& controller) {
  CashCounter cash = makeCashCounter(canvas);
  controller.txCash = Ref<eng::Label>(&cash.text);
  return cash;
}

// --- The settings panel in its two layouts.

void toggleRow(GameObject& panel, UIController& controller, const char* label, const char* icon, float y,
               const char* buttonName, Operation operation, Ref<eng::Button>& field) {
  // The label also names the objects: "Sounds" gives "SoundsIcon" and "SoundsLabel". The three
  // parts are anchored at the left, centre and right of the panel, all at its middle height, so
  // one y lines them up, with positive values above the middle.
  makeImage(panel, {.name = std::string(label) + "Icon", .art = icon, .place = {kLeft, {90, y}, {150, 150}}, .touchable = false});
  makeLabel(panel, {.name = std::string(label) + "Label", .text = label, .place = {kCentre, {-40, y}, {300, 130}},
                    .align = eng::Label::HorizontalAlign::Left});
  // `field` is the controller's own member passed by reference, so this line is what links the
  // button to it. The face drawn here is the "on" picture whatever the player has chosen, as no
  // setting is read while building.
  field = Ref<eng::Button>(&button(panel, {.name = buttonName, .face = "toggle_on", .place = {kRight, {-90, y}, {240, 120}}},
                                   controller, operation));
}

// The voice that reads the lines is a toggle in both layouts.
void voiceRow(GameObject& panel, UIController& controller, float y) {
  // The art names for the two states are set here because both layouts add this row, so the
  // controller gets them whichever layout is built.
  controller.VolumeOn = "toggle_on";
  controller.VolumeOff = "toggle_off";
  toggleRow(panel, controller, "Voice", "icon_voice", y, "BtnVoice", &UIController::Voice_ClickBtn, controller.BtnVoice);
}

// The rows stand 190 apart (230, 40, -150, -340). The tallest part of a row is its icon at 150,
// which leaves 40 between rows; another row or a taller icon means spacing them all again. The
// slider fields stay unset in this layout.
void addToggleSettings(GameObject& panel, UIController& controller) {
  controller.UseButtons = true;
  toggleRow(panel, controller, "Sounds", "icon_sound", 230, "BtnSound", &UIController::Sound_ClickBtn, controller.BtnSound);
  toggleRow(panel, controller, "Music", "icon_music", 40, "BtnMusic", &UIController::Music_ClickBtn, controller.BtnMusic);
  toggleRow(panel, controller, "Buzz", "icon_vibrate", -150, "BtnVibration", &UIController::Vibration_ClickBtn,
            controller.BtnVibration);
  voiceRow(panel, controller, -340);
}

// `y` is the height of the slider and its two buttons; the icon is centred 110 above. At 120 tall
// its lower edge is at y + 50, clear of the 60 tall slider, which ends at y + 30.
Ref<eng::Slider> sliderRow(GameObject& panel, UIController& controller, const char* icon, float y,
                           const char* sliderName, const char* minusName, Operation minus, const char* plusName,
                           Operation plus) {
  makeImage(panel, {.name = std::string(sliderName) + "Icon", .art = icon, .place = {kCentre, {0, y + 110}, {120, 120}},
                    .touchable = false});
  button(panel, {.name = minusName, .icon = "icon_minus", .place = {kLeft, {50, y}, {130, 130}}}, controller, minus);
  button(panel, {.name = plusName, .icon = "icon_plus", .place = {kRight, {-50, y}, {130, 130}}}, controller, plus);
  auto& slider = makeSlider(panel, {.name = sliderName, .knob = "slider_knob", .place = {kCentre, {0, y}, {460, 60}, {}, {0, kFingerPixels}}});
  // Both sliders report to this one method, while the minus and plus buttons each have a method of
  // their own.
  bindValueChanged(slider, controller, &UIController::OnValueChange);
  // Returned for the caller to store, as each slider belongs in a different controller field.
  return Ref<eng::Slider>(&slider);
}

// Each slider row needs more height than a toggle row because its icon stands above it: the sound
// buttons end at 190 - 65 = 125 and the music icon starts at -150 + 110 + 60 = 20. The voice row
// follows at -390, below the music buttons, which end at -215.
void addSliderSettings(GameObject& panel, UIController& controller) {
  controller.UseSlider = true;
  controller.SoundSlider = sliderRow(panel, controller, "icon_sound", 190, "SoundSlider", "ClickSoundNeg",
                                     &UIController::ClickSoundNeg, "ClickSoundPlus", &UIController::ClickSoundPlus);
  controller.MusicSlider = sliderRow(panel, controller, "icon_music", -150, "MusicSlider", "ClickMusicNeg",
                                     &UIController::ClickMusicNeg, "ClickMusicPlus", &UIController::ClickMusicPlus);
  voiceRow(panel, controller, -390);
}

// Chooses the sound and music rows; the buzz toggle comes only with Toggles, and the voice toggle
// with both.
enum class SettingsLayout { Toggles, Sliders };

// The settings, the exit popup and the touch blocker close every controller's popups.
void addCommonPopups(GameObject& canvas, UIController& controller, SettingsLayout layout) {
  // The popup is made empty, and the rows of the chosen layout are then added to its panel.
  auto settings = popup(canvas, {.name = "Setting_PopUp", .title = "Settings", .closeName = "Close_Setting"}, controller,
                        &UIController::Close_Setting);
  if (layout == SettingsLayout::Toggles)
    addToggleSettings(settings.panel, controller);
  else
    addSliderSettings(settings.panel, controller);
  controller.Setting_PopUp = Ref<eng::PopupAnimator>(&settings.animator);

  // Names tie this definition to the code: "Text" is repeated in the spoken list and "Quit" is
  // looked up below, so rename them in both places.
  auto exit = popup(canvas, {.name = "Exit_PopUp", .title = "Going home?", .small = true, .closeName = "Close_Exiit",
                             .content = {LabelDef{.name = "Text", .text = "Come back soon!", .fontSize = kTextSize,
                                                  .place = {kCentre, {0, 40}, {760, 200}}},
                                         ButtonDef{.name = "Quit", .face = "button_red", .caption = "Bye bye!",
                                                   .place = {kBottom, {0, 60}, kWideButton}}},
                             .spoken = {"Text"}},
                    controller, &UIController::Close_Exiit);
  // The popup helper has bound only the close button, which keeps the player in the scene's popup
  // flow through Close_Exiit; leaving goes through this second button.
  bindClick(exit.parts.get<eng::Button>("Quit"), controller, &UIController::Quit);
  controller.Exit_PopUp = Ref<eng::PopupAnimator>(&exit.animator);

  // Fully transparent and hidden at first. It stays touchable, where the icons above opt out, so
  // that it can catch touches while shown. Being made last, it lies over the popups and buttons
  // already on the canvas.
  auto& blocker = makeImage(canvas, {.name = "UiBlocker", .place = kFullScreen, .color = {0, 0, 0, 0}, .hidden = true});
  controller.UiBlocker = Ref<GameObject>(&blocker.gameObject());
}

// The home button (kitchen scenes only) and the settings button in the top corners.
void addCornerButtons(GameObject& canvas, UIController& controller, bool home) {
  if (home)
    button(canvas, {.name = "Home_Btn", .icon = "icon_home", .place = {kTopLeft, {30, -20}, kCornerButton}}, controller,
           &UIController::Home_Btn);
  // The main menu does not use this function: its settings button is part of the MainMenuBar
  // group, so that it fades together with the other menu buttons.
  button(canvas, {.name = names::kOpenSetting, .icon = "icon_settings", .place = {kTopRight, {-30, -20}, kCornerButton}},
         controller, &UIController::Open_Setting);
}

// A round icon button at the top left or top right edge, `row` places below the settings.
ButtonDef edgeButton(const char* name, const char* icon, bool right, int row) {
  // For example, right with row 1 gives the top right anchor and the offset (-40, -450). Rows are
  // 200 apart and the buttons 170 tall, which leaves 30 between them; row 0 starts at -250, below
  // the settings button that ends at -25 - 170 = -195.
  return {.name = name, .icon = icon,
          .place = {right ? kTopRight : kTopLeft, {right ? -40.0f : 40.0f, -250 - row * 200.0f}, kRoundButton}};
}

}  // namespace

// The corner buttons are made before the popups because later children of the canvas are drawn
// over earlier ones; the other way round the buttons would show on top of an open popup.
UIController& setupKitchenController(GameObject& canvas) {
  auto& controller = makeController();
  controller.IsMainMenu = false;
  addCornerButtons(canvas, controller, true);
  addCommonPopups(canvas, controller, SettingsLayout::Sliders);
  return controller;
}

// Follows the kitchen's order, with the cash counter and the review popup made between the corner
// buttons and the common popups, so the settings, the exit popup and the blocker still come out on
// top.
EatingControls setupEatingController(GameObject& canvas) {
  auto& controller = makeController();
  controller.IsMainMenu = false;
  addCornerButtons(canvas, controller, false);
  CashCounter cash = addCashCounter(canvas, controller);
  controller.CashBar_Ui = animate(cash.bar, eng::PopupAnimation::SlideFromTop);
  // Made with makePopup directly: without a closeName there is no close button, and so nothing to
  // bind. The main menu's popup of the same name does have one.
  Popup review = makePopup(canvas, {.name = "CustumerReview_PopUp", .title = "Was it yummy?"});
  controller.CustumerReview_PopUp = Ref<eng::PopupAnimator>(&review.animator);
  addCommonPopups(canvas, controller, SettingsLayout::Sliders);
  // The popup is moved out to the caller, so its animator has to be linked to the controller
  // before this line.
  return {controller, cash, std::move(review)};
}

// The controller itself is not handed back, and its popup, settings and CashBar_Ui fields stay
// unset, because this scene makes none of those parts.
CashCounter setupStartingTutorialController(GameObject& canvas) {
  auto& controller = makeController();
  controller.IsMainMenu = false;
  return addCashCounter(canvas, controller);
}

namespace {

// What the main menu's features need from the bars. The settings and wardrobe buttons are left
// out, as addMenuBars binds them and nobody else asks for them.
struct MenuBars {
  eng::Button& shop;
  eng::Button& order;
  eng::Button& reviews;
  eng::Button& calendar;
  GameObject& menuBar;
};

// The menu buttons (settings in the top right corner, the shop and the wardrobe down the left
// edge, the calendar and the reviews down the right edge) and the play button.
MenuBars addMenuBars(GameObject& canvas, UIController& controller) {
  // All the menu buttons are children of one group, so a single animator on its root shows and
  // hides them together. The group has a size of its own, and the buttons anchor to its top
  // corners.
  const Subtree menu = instantiate(canvas, GroupDef{.name = "MainMenuBar", .place = {kBottomLeft, {}, {1080, 1920}}, .children = {
      ButtonDef{.name = names::kOpenSetting, .icon = "icon_settings", .place = {kTopRight, {-40, -25}, kRoundButton}},
      edgeButton(names::kOpenShop, "icon_shop", false, 0),
      edgeButton(names::kOpenDressUp, "icon_dress", false, 1),
      edgeButton(names::kOpenCalendar, "icon_calendar", true, 0),
      edgeButton(names::kOpenReviews, "icon_reviews", true, 1)}});
  controller.MainMenuBar = animate(menu.root(), eng::PopupAnimation::Fade);
  // The play button has a separate group because it moves differently: it slides in from the
  // bottom while the menu bar fades, and each needs its own animator.
  const Subtree play = instantiate(canvas, GroupDef{.name = "Takeoder_Ui", .place = {kBottom, {0, 70}, {620, 210}}, .children = {
      ButtonDef{.name = names::kOpenOrder, .face = "button_green", .icon = "icon_play", .caption = "Play",
                .place = {.size = {620, 210}}}}});
  controller.Takeoder_Ui = animate(play.root(), eng::PopupAnimation::SlideFromBottom);
  // These trees are made whole, so the clicks are bound afterwards by name. The calendar button is
  // not bound here; it goes back to the caller for the daily reward feature to wire.
  bindClick(menu.get<eng::Button>(names::kOpenSetting), controller, &UIController::Open_Setting);
  bindClick(menu.get<eng::Button>(names::kOpenShop), controller, &UIController::Open_ShopPopup);
  bindClick(menu.get<eng::Button>(names::kOpenDressUp), controller, &UIController::Open_DressPopup);
  bindClick(menu.get<eng::Button>(names::kOpenReviews), controller, &UIController::Open_CustmerReviePopup);
  bindClick(play.get<eng::Button>(names::kOpenOrder), controller, &UIController::Open_Oder);
  return {.shop = menu.get<eng::Button>(names::kOpenShop),
          .order = play.get<eng::Button>(names::kOpenOrder),
          .reviews = menu.get<eng::Button>(names::kOpenReviews),
          .calendar = menu.get<eng::Button>(names::kOpenCalendar),
          .menuBar = menu.root()};
}

// The popups whose content the main menu's features bring, made in this order.
struct ContentPopups {
  // Later popups are drawn over earlier ones, so itemInfo has to follow shop to appear above it.
  // Designated initializers must follow the declaration order, so a change here has to be repeated
  // in addContentPopups.
  Popup shop, itemInfo, dressUp, reviews, order, ingredients, requirement, itemUnlock;
};

ContentPopups addContentPopups(GameObject& canvas, UIController& controller) {
  // Makes one popup and links its animator to the given controller field in the same step, so a
  // popup in the list below cannot be added without naming its field.
  auto content = [&](PopupDef def, Ref<eng::PopupAnimator>& field, Operation close) {
    Popup made = popup(canvas, std::move(def), controller, close);
    field = Ref<eng::PopupAnimator>(&made.animator);
    return made;
  };
  // A braced list is evaluated from left to right, so the popups are created on the canvas in
  // exactly this order.
  return {
      .shop = content({.name = names::kShopPopup, .title = "Time to shop!", .closeName = names::kCloseShop},
                      controller.Shop_PopUp, &UIController::Close_Shop),
      .itemInfo = content({.name = names::kItemInfoPopup, .title = "Look at this!", .closeName = names::kCloseItemInfo},
                          controller.ItemInfo_PopUp, &UIController::Close_ItemInfo),
      .dressUp = content({.name = names::kDressUpPopup, .title = "Dress Up", .closeName = names::kCloseDressUp},
                         controller.Dressup_PopUp, &UIController::Close_Dress),
      .reviews = content({.name = "CustumerReview_PopUp", .title = "What People Say", .closeName = "Close_CustumerRevie"},
                         controller.CustumerReview_PopUp, &UIController::Close_CustumerRevie),
      .order = content({.name = "Order_PopUp", .title = "New Order!", .closeName = "Close_Order"}, controller.Order_PopUp,
                       &UIController::Close_Order),
      .ingredients = content({.name = "IngredentPopup_PopUp", .title = "Pick the Food", .closeName = "Close_IngredentPopup"},
                             controller.IngredentPopup_PopUp, &UIController::Close_IngredentPopup),
      .requirement = content({.name = "Requirement_PopUp", .title = "The Order", .small = true, .closeName = "Close_Requirement"},
                             controller.Requirement_PopUp, &UIController::Close_Requirement),
      .itemUnlock = content({.name = "ItemUnlock_PopUp", .title = "Something New!", .small = true, .closeName = "Close_ItemUnlock"},
                            controller.ItemUnlock_PopUp, &UIController::Close_ItemUnlock)};
}

// The stars and the submit button; three stars or more lead to the store page.
void addRateUs(GameObject& canvas, UIController& controller) {
  // Only the close button is bound here; the content of the panel is left to fillRateUsPanel.
  Popup rateUs = popup(canvas, {.name = "RateUs_PopUp", .title = "Do you like it?", .small = true, .closeName = "Close_RateUs"},
                       controller, &UIController::Close_RateUs);
  fillRateUsPanel(rateUs.panel);
  controller.RateUs_PopUp = Ref<eng::PopupAnimator>(&rateUs.animator);
}

// Three buttons lead to three different operations: the close button to Close_Privacy, "Read" to
// VisitUs and "OK!" to AcceptUs. Closing the popup is therefore not the same call as accepting.
void addPrivacy(GameObject& canvas, UIController& controller) {
  Popup privacy = popup(canvas, {.name = "Privacy_PopUp", .title = "Privacy", .small = true, .closeName = "Close_Privacy",
                                 .content = {LabelDef{.name = "Text", .text = "Grown-ups can read how we keep you safe.",
                                                      .fontSize = 48, .place = {kCentre, {0, 40}, {760, 200}}},
                                             ButtonDef{.name = "VisitUs", .face = "button_orange", .caption = "Read",
                                                       .place = {kBottomLeft, {60, 60}, kWideButton}},
                                             ButtonDef{.name = "AcceptUs", .face = "button_green", .caption = "OK!",
                                                       .place = {kBottomRight, {-60, 60}, kWideButton}}}},
                        controller, &UIController::Close_Privacy);
  // The lookups use the names given in the content above, so both have to change together.
  bindClick(privacy.parts.get<eng::Button>("VisitUs"), controller, &UIController::VisitUs);
  bindClick(privacy.parts.get<eng::Button>("AcceptUs"), controller, &UIController::AcceptUs);
  controller.Privacy_PopUp = Ref<eng::PopupAnimator>(&privacy.animator);
}

}  // namespace

// The order of the steps is the drawing order, from back to front: cash counter, menu bars,
// calendar, content popups, rate-us, privacy, then settings, exit and the touch blocker. A new
// popup belongs before addCommonPopups, or it would lie over the blocker.
MainMenuControls setupMainMenuController(GameObject& canvas) {
  auto& controller = makeController();
  controller.IsMainMenu = true;
  // The play button is where the banner goes: the menu shows none.
  controller.ShowBanner = false;

  CashCounter cash = addCashCounter(canvas, controller);
  controller.CashBar_Ui = animate(cash.bar, eng::PopupAnimation::SlideFromTop);
  const MenuBars bars = addMenuBars(canvas, controller);

  // The daily-reward calendar brings its own popup and buttons; this is its place on screen.
  auto& daily = makeUIGroup(canvas, GroupDef{.name = "Daily_PopUp", .place = kFullScreen});
  controller.Daily_PopUp = Ref<GameObject>(&daily);

  // Not const, because its popups are moved out one by one below.
  ContentPopups popups = addContentPopups(canvas, controller);
  addRateUs(canvas, controller);
  addPrivacy(canvas, controller);
  addCommonPopups(canvas, controller, SettingsLayout::Toggles);
  // The popups are matched by name, as MainMenuControls lists them in another order than
  // ContentPopups. After this `popups` holds nothing to use. The rate-us, privacy, settings and
  // exit popups are not handed back, since they are complete already.
  return {.controller = controller,
          .cash = cash,
          .shopButton = bars.shop,
          .orderButton = bars.order,
          .reviewsButton = bars.reviews,
          .calendarButton = bars.calendar,
          .daily = daily,
          .menuBar = bars.menuBar,
          .order = std::move(popups.order),
          .requirement = std::move(popups.requirement),
          .ingredients = std::move(popups.ingredients),
          .itemUnlock = std::move(popups.itemUnlock),
          .reviews = std::move(popups.reviews),
          .shop = std::move(popups.shop),
          .itemInfo = std::move(popups.itemInfo),
          .dressUp = std::move(popups.dressUp)};
}

}  // namespace scenes
