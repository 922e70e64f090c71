/*
 * Builds a pair of popups, an offer and an error message, for an owner that rewards watching a
 * video. The four public functions differ only in the owner and the set of texts they pass to one
 * shared builder. That builder makes a new canvas, fills the owner's two popup references and
 * binds the offer's buttons to the owner.
 */
#include "scenes/offer_setup.h"

#include "engine/popup_animator.h"
#include "kitchen/order_manager.h"
#include "scenes/bind_click.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"
#include "serving/eating_controller.h"
#include "ui/rewarded_offer_owner.h"
#include "unlocks/watch_ad_managers.h"

namespace scenes {

namespace {

using eng::GameObject;

constexpr int kOverScenePopups = 10;  // canvas drawing order: above the screen controller's popups
constexpr float kTextSize = 54;
constexpr const char* kErrorTitle = "So sorry!";
constexpr const char* kErrorText = "No video right now. Try again later!";

// What differs from one offer to the next; the layout, the button names and the error popup are
// the same for all four.
struct OfferTexts {
  const char* canvasName;
  const char* title;
  const char* icon;
  const char* text;
};
constexpr OfferTexts kVipOffer{"VipOfferCanvas", "Special Guest!", "vip_badge", "Watch a video to serve this guest?"};
constexpr OfferTexts kDoubleOffer{"DoubleOfferCanvas", "Double Cash!", "icon_cash", "Watch a video to get twice the cash?"};
constexpr OfferTexts kFoodOffer{"FoodOfferCanvas", "New Food!", "icon_shop", "Watch a video to get this food?"};
constexpr OfferTexts kClothOffer{"ClothOfferCanvas", "New clothes!", "icon_dress", "Watch a video to wear this?"};

// Returns the offer's picture.
eng::Image& buildOffer(RewardedOfferOwner& owner, const OfferTexts& texts) {
  auto& canvas = makeCanvas();
  canvas.rename(texts.canvasName);
  // Each offer has its own canvas, so this order lifts both of its popups together.
  canvas.GetComponent<eng::Canvas>()->sortingOrder = kOverScenePopups;

  const Popup offer = makePopup(canvas, {.name = "watchgpopup", .title = texts.title, .small = true,
      .closeName = "CloseWatchPopup", .content = {
          ImageDef{.name = "Picture", .art = texts.icon, .place = {kLeft, {70, 30}, {200, 200}}, .touchable = false},
          LabelDef{.name = "Text", .text = texts.text, .fontSize = kTextSize, .place = {kCentre, {100, 30}, {540, 180}},
                   .align = eng::Label::HorizontalAlign::Left},
          ButtonDef{.name = "WatchAd", .face = "button_green", .icon = "icon_ad", .caption = "Watch",
                    .place = {kBottom, {0, 60}, {420, 150}}}},
      .spoken = {"Text"}});
  owner.watchgpopup = eng::Ref<eng::PopupAnimator>(&offer.animator);
  // Bound through the base class, so the one builder serves every kind of owner.
  bindClick(offer.parts.get<eng::Button>("WatchAd"), owner, &RewardedOfferOwner::WatchAd);
  bindClick(offer.parts.get<eng::Button>("CloseWatchPopup"), owner, &RewardedOfferOwner::CloseWatchPopup);

  const Popup error = makePopup(canvas, {.name = "errorpopup", .title = kErrorTitle, .small = true, .content = {
      LabelDef{.name = "Text", .text = kErrorText, .fontSize = kTextSize, .place = {kCentre, {0, -40}, {760, 220}}}},
      .spoken = {"Text"}});
  owner.errorpopup = eng::Ref<eng::PopupAnimator>(&error.animator);
  // The picture starts with the icon from the texts; returning it lets a caller swap the art
  // without searching for it by name.
  return offer.parts.get<eng::Image>("Picture");
}

}  // namespace

// The picture is dropped here and for the double offer, so these callers get no handle for
// changing it.
void setupVipOffer(OrderManager& owner) { buildOffer(owner, kVipOffer); }
void setupDoubleOffer(EatingController& owner) { buildOffer(owner, kDoubleOffer); }
eng::Image& setupFoodOffer(WatchAdManager_Items& owner) { return buildOffer(owner, kFoodOffer); }
eng::Image& setupClothOffer(WatchAdManager_Cloth& owner) { return buildOffer(owner, kClothOffer); }

}  // namespace scenes
