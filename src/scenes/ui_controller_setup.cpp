// Settings layout per scene: the main menu shows three big on/off toggles (sound, music,
// haptics), which a small child can work with one tap; the kitchen and eating scenes show
// sliders with minus and plus buttons for sound and music.
#include "scenes/ui_controller_setup.h"

#include "scenes/game_settings.h"

#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "scenes/message_box_setup.h"
#include "scenes/scene_kit.h"
#include "ui/ui_controller.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
using Operation = void (UIController::*)();

// Scene settings.
constexpr const char* kClickClip = "sound_00_click";
constexpr const char* kPlayClip = "sound_18_confirm";

constexpr Vec2 kBigPanel{900, 1100};
constexpr Vec2 kSmallPanel{900, 600};
constexpr Vec2 kCloseButton{150, 150};
constexpr Vec2 kCornerButton{140, 140};
constexpr Vec2 kWideButton{380, 150};
constexpr float kTitleSize = 88;
constexpr float kTextSize = 58;
constexpr eng::Color kDim{0, 0, 0, 0.55f};

GameObject* findObject(const char* name) { return eng::Engine::current().Find(name); }

GameObject& sceneCanvas() {
  if (auto* canvas = findObject("Canvas")) return *canvas;
  return makeCanvas();
}

void bind(eng::Button& button, UIController& controller, Operation operation) {
  button.onClick.AddListener([controller = eng::Ref<UIController>(&controller), operation] {
    if (auto* live = controller.get()) (live->*operation)();
  });
}

// Binds the scene's existing button of that name, which is named after its operation.
void bindExisting(const char* name, UIController& controller, Operation operation) {
  auto* object = findObject(name);
  auto* button = object ? object->GetComponent<eng::Button>() : nullptr;
  if (!button) {
    eng::log::error(std::string("controller setup: no button \"") + name + "\" in the scene");
    return;
  }
  bind(*button, controller, operation);
}

eng::Ref<eng::PopupAnimator> animate(GameObject& object, eng::PopupAnimation animation) {
  auto& animator = object.AddComponent<eng::PopupAnimator>();
  animator.animation = animation;
  return eng::Ref<eng::PopupAnimator>(&animator);
}

eng::Ref<eng::PopupAnimator> animateExisting(const char* name, eng::PopupAnimation animation) {
  auto* object = findObject(name);
  if (!object) {
    eng::log::error(std::string("controller setup: no bar \"") + name + "\" in the scene");
    return {};
  }
  return animate(*object, animation);
}

eng::Button& button(GameObject& parent, const std::string& name, const std::string& face, const std::string& icon,
                    const std::string& caption, UIPlace place, UIController& controller, Operation operation) {
  auto& made = makeButton(parent, name, face, icon, caption, place);
  bind(made, controller, operation);
  return made;
}

struct Popup {
  GameObject& root;
  GameObject& panel;
  eng::Ref<eng::PopupAnimator> animator;
};

// A hidden popup: a dimmed screen that swallows touches, a panel that pops in with a big
// title, and a close button on the panel's corner (none when `close` is empty). The whole
// popup fades in and out.
Popup makePopup(GameObject& canvas, const std::string& name, const std::string& title, bool small,
                const std::string& closeName, UIController& controller, Operation close) {
  auto& root = makeUIGroup(canvas, name, {{0.5f, 0.5f}, {}, eng::Canvas::kReferenceResolution});
  auto& dim = root.AddComponent<eng::Image>();
  dim.color = kDim;
  auto animator = animate(root, eng::PopupAnimation::Fade);

  const Vec2 size = small ? kSmallPanel : kBigPanel;
  auto& panelImage = makeImage(root, "Panel", small ? "panel_small" : "panel", {{0.5f, 0.5f}, {}, size});
  panelImage.preserveAspect = false;
  auto& panel = panelImage.gameObject();
  animate(panel, eng::PopupAnimation::ScalePop);
  makeLabel(panel, "Title", title, kTitleSize, {{0.5f, 1}, {0, -40}, {size.x - 200, 130}});
  if (close)
    button(panel, closeName, "button_round", "icon_close", "", {{1, 1}, {30, 30}, kCloseButton}, controller, close);

  root.SetActive(false);
  return {root, panel, animator};
}

eng::Label& bodyText(GameObject& panel, const std::string& text, float y) {
  return makeLabel(panel, "Text", text, kTextSize, {{0.5f, 0.5f}, {0, y}, {760, 200}});
}

UIController& makeController() {
  auto& controller = GameObject::Create("UIController")->AddComponent<UIController>();
  controller.NormalSoundClip = eng::AudioClips::get(kClickClip);
  controller.PlaySoundClip = eng::AudioClips::get(kPlayClip);
  controller.PrivacyURL = std::string(settings::kPrivacyUrl);
  return controller;
}

// --- The settings panel in its two layouts.

void toggleRow(GameObject& panel, UIController& controller, const char* label, const char* icon, float y,
               const char* buttonName, Operation operation, eng::Ref<eng::Button>& field) {
  makeImage(panel, std::string(label) + "Icon", icon, {{0, 0.5f}, {90, y}, {150, 150}}).raycastTarget = false;
  auto& text = makeLabel(panel, std::string(label) + "Label", label, kTextSize, {{0.5f, 0.5f}, {-40, y}, {300, 130}});
  text.horizontalAlign = eng::Label::HorizontalAlign::Left;
  field = eng::Ref<eng::Button>(&button(panel, buttonName, "toggle_on", "", "", {{1, 0.5f}, {-90, y}, {240, 120}},
                                        controller, operation));
}

void addToggleSettings(GameObject& panel, UIController& controller) {
  controller.UseButtons = true;
  controller.VolumeOn = "toggle_on";
  controller.VolumeOff = "toggle_off";
  toggleRow(panel, controller, "Sounds", "icon_sound", 140, "BtnSound", &UIController::Sound_ClickBtn,
            controller.BtnSound);
  toggleRow(panel, controller, "Music", "icon_music", -80, "BtnMusic", &UIController::Music_ClickBtn,
            controller.BtnMusic);
  toggleRow(panel, controller, "Buzz", "icon_vibrate", -300, "BtnVibration", &UIController::Vibration_ClickBtn,
            controller.BtnVibration);
}

eng::Ref<eng::Slider> sliderRow(GameObject& panel, UIController& controller, const char* icon, float y,
                                const char* sliderName, const char* minusName, Operation minus,
                                const char* plusName, Operation plus) {
  makeImage(panel, std::string(sliderName) + "Icon", icon, {{0.5f, 0.5f}, {0, y + 110}, {120, 120}}).raycastTarget =
      false;
  button(panel, minusName, "button_round", "", "-", {{0, 0.5f}, {50, y}, {130, 130}}, controller, minus);
  button(panel, plusName, "button_round", "", "+", {{1, 0.5f}, {-50, y}, {130, 130}}, controller, plus);
  auto& slider = makeSlider(panel, sliderName, "slider_back", "slider_fill", {{0.5f, 0.5f}, {0, y}, {460, 60}});
  auto handle = eng::CreateUIObject("Handle", &slider.gameObject());
  auto& handleRect = *handle->GetComponent<eng::RectTransform>();
  handleRect.anchorMin = handleRect.anchorMax = {0, 0.5f};
  handleRect.setSizeDelta({100, 100});
  auto& knob = handle->AddComponent<eng::Image>();
  knob.sprite = "slider_knob";
  knob.raycastTarget = false;
  slider.handleRect = eng::Ref<eng::RectTransform>(&handleRect);
  slider.onValueChanged.AddListener([controller = eng::Ref<UIController>(&controller)](float) {
    if (auto* live = controller.get()) live->OnValueChange();
  });
  return eng::Ref<eng::Slider>(&slider);
}

void addSliderSettings(GameObject& panel, UIController& controller) {
  controller.UseSlider = true;
  controller.SoundSlider = sliderRow(panel, controller, "icon_sound", 120, "SoundSlider", "ClickSoundNeg",
                                     &UIController::ClickSoundNeg, "ClickSoundPlus", &UIController::ClickSoundPlus);
  controller.MusicSlider = sliderRow(panel, controller, "icon_music", -260, "MusicSlider", "ClickMusicNeg",
                                     &UIController::ClickMusicNeg, "ClickMusicPlus", &UIController::ClickMusicPlus);
}

enum class SettingsLayout { Toggles, Sliders };

void addSettingsPopup(GameObject& canvas, UIController& controller, SettingsLayout layout) {
  auto popup = makePopup(canvas, "Setting_PopUp", "Settings", false, "Close_Setting", controller,
                         &UIController::Close_Setting);
  if (layout == SettingsLayout::Toggles)
    addToggleSettings(popup.panel, controller);
  else
    addSliderSettings(popup.panel, controller);
  controller.Setting_PopUp = popup.animator;
}

void addExitPopup(GameObject& canvas, UIController& controller) {
  auto popup = makePopup(canvas, "Exit_PopUp", "Going home?", true, "Close_Exiit", controller,
                         &UIController::Close_Exiit);
  bodyText(popup.panel, "Come back soon!", 40);
  button(popup.panel, "Quit", "button_red", "", "Bye bye!", {{0.5f, 0}, {0, 60}, kWideButton}, controller,
         &UIController::Quit);
  controller.Exit_PopUp = popup.animator;
}

void addUiBlocker(GameObject& canvas, UIController& controller) {
  auto& blocker = makeUIGroup(canvas, "UiBlocker", {{0.5f, 0.5f}, {}, eng::Canvas::kReferenceResolution});
  blocker.AddComponent<eng::Image>().color = {0, 0, 0, 0};
  blocker.SetActive(false);
  controller.UiBlocker = eng::Ref<GameObject>(&blocker);
}

void bindCashCounter(UIController& controller) {
  auto* label = findObject("txCash");
  if (!label || !label->GetComponent<eng::Label>()) {
    eng::log::error("controller setup: no cash counter \"txCash\" in the scene");
    return;
  }
  controller.txCash = eng::Ref<eng::Label>(label->GetComponent<eng::Label>());
}

// A later feature fills the panel; the popup, its title and its close button are here now.
eng::Ref<eng::PopupAnimator> contentPopup(GameObject& canvas, UIController& controller, const char* name,
                                          const char* title, bool small, const char* closeName, Operation close) {
  return makePopup(canvas, name, title, small, closeName, controller, close).animator;
}

}  // namespace

void setupMainMenuController() {
  auto& canvas = sceneCanvas();
  auto& controller = makeController();
  controller.IsMainMenu = true;

  controller.MainMenuBar = animateExisting("MainMenuBar", eng::PopupAnimation::Fade);
  controller.Takeoder_Ui = animateExisting("Takeoder_Ui", eng::PopupAnimation::SlideFromBottom);
  controller.CashBar_Ui = animateExisting("CashBar_Ui", eng::PopupAnimation::SlideFromTop);
  bindCashCounter(controller);
  bindExisting("Open_Setting", controller, &UIController::Open_Setting);
  bindExisting("Open_ShopPopup", controller, &UIController::Open_ShopPopup);
  bindExisting("Open_DressPopup", controller, &UIController::Open_DressPopup);
  bindExisting("Open_CustmerReviePopup", controller, &UIController::Open_CustmerReviePopup);
  bindExisting("Open_Oder", controller, &UIController::Open_Oder);

  // The daily-reward calendar brings its own popup and buttons; this is its place on screen.
  auto& daily = makeUIGroup(canvas, "Daily_PopUp", {{0.5f, 0.5f}, {}, eng::Canvas::kReferenceResolution});
  controller.Daily_PopUp = eng::Ref<GameObject>(&daily);

  controller.Shop_PopUp =
      contentPopup(canvas, controller, "Shop_PopUp", "Shop", false, "Close_Shop", &UIController::Close_Shop);
  controller.ItemInfo_PopUp = contentPopup(canvas, controller, "ItemInfo_PopUp", "Look at this!", true,
                                           "Close_ItemInfo", &UIController::Close_ItemInfo);
  controller.Dressup_PopUp =
      contentPopup(canvas, controller, "Dressup_PopUp", "Dress Up", false, "Close_Dress", &UIController::Close_Dress);
  controller.CustumerReview_PopUp = contentPopup(canvas, controller, "CustumerReview_PopUp", "What People Say",
                                                 false, "Close_CustumerRevie", &UIController::Close_CustumerRevie);
  controller.Order_PopUp =
      contentPopup(canvas, controller, "Order_PopUp", "New Order!", false, "Close_Order", &UIController::Close_Order);
  controller.IngredentPopup_PopUp = contentPopup(canvas, controller, "IngredentPopup_PopUp", "Pick the Food",
                                                 false, "Close_IngredentPopup", &UIController::Close_IngredentPopup);
  controller.Requirement_PopUp = contentPopup(canvas, controller, "Requirement_PopUp", "The Order", true,
                                              "Close_Requirement", &UIController::Close_Requirement);
  controller.ItemUnlock_PopUp = contentPopup(canvas, controller, "ItemUnlock_PopUp", "Something New!", true,
                                             "Close_ItemUnlock", &UIController::Close_ItemUnlock);

  auto rateUs =
      makePopup(canvas, "RateUs_PopUp", "Do you like it?", true, "Close_RateUs", controller, &UIController::Close_RateUs);
  // The stars and the submit button; three stars or more lead to the store page.
  fillRateUsPanel(rateUs.panel);
  controller.RateUs_PopUp = rateUs.animator;

  auto privacy = makePopup(canvas, "Privacy_PopUp", "Privacy", true, "Close_Privacy", controller,
                           &UIController::Close_Privacy);
  bodyText(privacy.panel, "Grown-ups can read how we keep you safe.", 40).fontSize = 48;
  button(privacy.panel, "VisitUs", "button_orange", "", "Read", {{0, 0}, {60, 60}, kWideButton}, controller,
         &UIController::VisitUs);
  button(privacy.panel, "AcceptUs", "button_green", "", "OK!", {{1, 0}, {-60, 60}, kWideButton}, controller,
         &UIController::AcceptUs);
  controller.Privacy_PopUp = privacy.animator;

  addSettingsPopup(canvas, controller, SettingsLayout::Toggles);
  addExitPopup(canvas, controller);
  addUiBlocker(canvas, controller);
}

void setupSceneController(ControllerScene scene) {
  auto& canvas = sceneCanvas();
  auto& controller = makeController();
  controller.IsMainMenu = false;

  if (scene == ControllerScene::StartingTutorial) {
    bindCashCounter(controller);
    return;
  }

  if (scene == ControllerScene::Kitchen)
    button(canvas, "Home_Btn", "button_round", "icon_home", "", {{0, 1}, {30, -20}, kCornerButton}, controller,
           &UIController::Home_Btn);
  button(canvas, "Open_Setting", "button_round", "icon_settings", "", {{1, 1}, {-30, -20}, kCornerButton},
         controller, &UIController::Open_Setting);

  if (scene == ControllerScene::Eating) {
    auto& cashBar = makeUIGroup(canvas, "CashBar_Ui", {{0, 1}, {40, -40}, {420, 140}});
    makeCashCounter(cashBar, {{0, 0}, {0, 0}, {420, 140}});
    controller.CashBar_Ui = animate(cashBar, eng::PopupAnimation::SlideFromTop);
    bindCashCounter(controller);
    // The customer's review ends with claiming the payment, so it has no close button.
    controller.CustumerReview_PopUp =
        makePopup(canvas, "CustumerReview_PopUp", "How Was It?", false, "", controller, nullptr).animator;
  }

  addSettingsPopup(canvas, controller, SettingsLayout::Sliders);
  addExitPopup(canvas, controller);
  addUiBlocker(canvas, controller);
}

}  // namespace scenes
