#include "scenes/offer_setup.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "kitchen/order_manager.h"
#include "scenes/scene_kit.h"
#include "serving/eating_controller.h"

namespace scenes {

namespace {

using eng::GameObject;

constexpr int kOverScenePopups = 10;  // canvas drawing order: above the screen controller's popups
constexpr eng::Vec2 kPanelSize{900, 600};
constexpr float kTitleSize = 88;
constexpr float kTextSize = 54;
constexpr eng::Color kDim{0, 0, 0, 0.55f};
constexpr const char* kErrorTitle = "Oh no!";
constexpr const char* kErrorText = "No video right now. Try again later!";

struct OfferTexts {
  const char* canvasName;
  const char* title;
  const char* icon;
  const char* text;
};
constexpr OfferTexts kVipOffer{"VipOfferCanvas", "Special Guest!", "vip_badge", "Watch a video to serve this guest?"};
constexpr OfferTexts kDoubleOffer{"DoubleOfferCanvas", "Double Cash!", "icon_cash", "Watch a video to get twice the cash?"};

// A hidden popup: a dimmed screen that swallows touches and a panel with a title that pops in;
// the whole popup fades in and out.
GameObject& makeOfferPopup(GameObject& canvas, const char* name, const char* title, eng::Ref<eng::PopupAnimator>& field) {
  auto& root = makeUIGroup(canvas, name, {{0.5f, 0.5f}, {}, eng::Canvas::kReferenceResolution});
  root.AddComponent<eng::Image>().color = kDim;
  auto& fade = root.AddComponent<eng::PopupAnimator>();
  fade.animation = eng::PopupAnimation::Fade;
  field = eng::Ref<eng::PopupAnimator>(&fade);

  auto& panelImage = makeImage(root, "Panel", "panel_small", {{0.5f, 0.5f}, {}, kPanelSize});
  panelImage.preserveAspect = false;
  auto& panel = panelImage.gameObject();
  panel.AddComponent<eng::PopupAnimator>().animation = eng::PopupAnimation::ScalePop;
  makeLabel(panel, "Title", title, kTitleSize, {{0.5f, 1}, {0, -40}, {kPanelSize.x - 200, 130}});
  root.SetActive(false);
  return panel;
}

template <class Owner>
void bindTo(eng::Button& button, Owner& owner, void (Owner::*operation)()) {
  button.onClick.AddListener([owner = eng::Ref<Owner>(&owner), operation] {
    if (auto* live = owner.get()) (live->*operation)();
  });
}

template <class Owner>
void buildOffer(Owner& owner, const OfferTexts& texts) {
  auto& canvas = makeCanvas();
  canvas.name = texts.canvasName;
  canvas.template GetComponent<eng::Canvas>()->sortingOrder = kOverScenePopups;

  auto& offer = makeOfferPopup(canvas, "watchgpopup", texts.title, owner.watchgpopup);
  makeImage(offer, "Icon", texts.icon, {{0, 0.5f}, {70, 30}, {200, 200}}).raycastTarget = false;
  auto& text = makeLabel(offer, "Text", texts.text, kTextSize, {{0.5f, 0.5f}, {100, 30}, {540, 180}});
  text.horizontalAlign = eng::Label::HorizontalAlign::Left;
  bindTo(makeButton(offer, "WatchAd", "button_green", "icon_ad", "Watch", {{0.5f, 0}, {0, 60}, {420, 150}}), owner,
         &Owner::WatchAd);
  bindTo(makeButton(offer, "CloseWatchPopup", "button_round", "icon_close", "", {{1, 1}, {30, 30}, {150, 150}}), owner,
         &Owner::CloseWatchPopup);

  auto& error = makeOfferPopup(canvas, "errorpopup", kErrorTitle, owner.errorpopup);
  makeLabel(error, "Text", kErrorText, kTextSize, {{0.5f, 0.5f}, {0, -40}, {760, 220}});
}

template <class Owner>
void setupOffer(const char* ownerName, const OfferTexts& texts) {
  auto* owner = eng::Engine::current().FindObjectOfType<Owner>();
  if (!owner) {
    eng::log::error(std::string("offer setup: no ") + ownerName + " in the scene; its offer has no popups");
    return;
  }
  buildOffer(*owner, texts);
}

}  // namespace

void setupVipOffer() { setupOffer<OrderManager>("OrderManager", kVipOffer); }
void setupDoubleOffer() { setupOffer<EatingController>("EatingController", kDoubleOffer); }

}  // namespace scenes
