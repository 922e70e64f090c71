#include "platform/local_ad_card.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/touch_area.h"
#include "engine/ui_raycast.h"
#include "engine/ui_tree.h"
#include "platform/overlay_ui.h"

namespace local_ads {

namespace {

constexpr const char* kOverlayName = "AdOverlay";
// The house art: the stall's own foods.
constexpr const char* kCardFoods[] = {"food_3", "food_7", "food_10"};
constexpr const char* kBannerFoods[] = {"food_0", "food_5", "food_9", "food_11"};

// Kept as a Ref and tested at each use, so a canvas that no longer exists reads as null and
// overlayRoot() builds a new one.
eng::Ref<eng::GameObject>& overlayHandle() {
  static eng::Ref<eng::GameObject> handle;
  return handle;
}

// Sizes in reference pixels: a phone 360 dp wide is the 1080-pixel canvas, so 1 dp = 3 px.
eng::Vec2 pixelsOf(AdSize size) {
  switch (size) {
    case AdSize::Banner: return {960, 150};
    case AdSize::SmartBanner: return {1080, 150};
    case AdSize::MediumRectangle: break;
  }
  return {900, 750};
}

// Anchors run from 0 at the left or bottom edge to 1 at the right or top edge.
eng::Vec2 anchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: break;
  }
  return {0.5f, 0.5f};
}

// The "Ad" mark every ad carries in its top-left corner, so a child (and a grown-up) can tell an
// ad from the game.
eng::UiNode adMark(float height) {
  return eng::ImageDef{.name = "AdMark", .art = "button_round",
                       .place = {eng::kTopLeft, {height / 5, -height / 5}, {height * 1.6f, height}}, .color = {0.2f, 0.2f, 0.2f, 0.85f}, .preserveAspect = false, .touchable = false,
                       .children = {eng::LabelDef{.name = "AdMarkText", .text = "Ad", .fontSize = height * 0.6f,
                                                  .place = {eng::kCentre, {}, {height * 1.6f, height}},
                                                  .color = overlay::kWhite}}};
}

// Where the close button may go, tried in this order: the screen's corners and the top edge.
// The first place where no game control lies beneath it wins, so a tap that closes the ad
// (or the second tap of a double tap) never lands on the game.
struct ClosePlace {
  eng::Vec2 anchor, position;
};
constexpr ClosePlace kClosePlaces[] = {
    {eng::kTopRight, {-40, -40}}, {eng::kTopLeft, {40, -40}},  {{0.5f, 1}, {260, -40}},
    {{0.5f, 1}, {-260, -40}},     {eng::kBottomRight, {-40, 40}}, {eng::kBottomLeft, {40, 40}}};
constexpr float kCloseSide = 150;

bool isGameControl(eng::GameObject* hit) {
  for (; hit; hit = hit->parent())
    if (hit->GetComponent<eng::Selectable>() || hit->GetComponent<eng::TouchArea>()) return true;
  return false;
}

bool isWithin(const eng::GameObject* object, const eng::GameObject& root) {
  for (; object; object = object->parent())
    if (object == &root) return true;
  return false;
}

// Whether a press anywhere on `rect` (a grid of points over it) would reach a game control
// once `card` is gone.
bool coversGameControl(const eng::Rect& rect, const eng::GameObject& card) {
  const auto& engine = eng::Engine::current();
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      const eng::Vec2 point{rect.x + rect.width * i / 4, rect.y + rect.height * j / 4};
      std::vector<eng::GameObject*> hits = eng::RaycastUI(engine, point);
      std::erase_if(hits, [&](const eng::GameObject* hit) { return isWithin(hit, card); });
      if (isGameControl(eng::pickPointerTarget(point, hits).object.get())) return true;
    }
  return false;
}

void placeCloseButton(eng::RectTransform& close, const eng::GameObject& card) {
  for (const ClosePlace& place : kClosePlaces) {
    close.anchorMin = close.anchorMax = close.pivot = place.anchor;
    close.setAnchoredPosition(place.position);
    if (!coversGameControl(close.screenRect(), card)) return;
  }
  // Nowhere is free: the usual corner.
  close.anchorMin = close.anchorMax = close.pivot = kClosePlaces[0].anchor;
  close.setAnchoredPosition(kClosePlaces[0].position);
}

// A row of foods across the middle of an ad, each `size` pixels.
std::vector<eng::UiNode> foodRow(const char* const* foods, int count, float size, float y) {
  return eng::repeat(count, [=](int i) {
    // Centres the row on x = 0 with a gap of 15% of the size between foods. Three foods of 240 sit
    // at -276, 0 and 276; four of 110 sit at -189.75, -63.25, 63.25 and 189.75.
    const float x = (i - (count - 1) / 2.0f) * size * 1.15f;
    return eng::ImageDef{.name = "Food" + std::to_string(i), .art = foods[i],
                         .place = {eng::kCentre, {x, y}, {size, size}}, .touchable = false};
  });
}

}  // namespace

eng::GameObject& overlayRoot() {
  auto& handle = overlayHandle();
  if (auto* root = handle.get()) return *root;
  auto& root = overlay::canvas(kOverlayName, overlay::kAdsOrder, true);
  handle = eng::Ref<eng::GameObject>(&root);
  return root;
}

AdCard& AdCard::show(CardSpec spec) {
  auto picture = foodRow(kCardFoods, 3, 240, -60);
  picture.push_back(adMark(90));
  picture.push_back(eng::ButtonDef{.name = "AdAction", .face = "button_green", .icon = "icon_next",
                                   .place = {eng::kBottom, {0, 110}, {300, 150}}});
  std::vector<eng::UiNode> parts{
      overlay::blocker(),
      eng::ButtonDef{.name = "AdPicture", .face = "ad_card", .place = {eng::kCentre, {0, 40}, {960, 1400}},
                     .children = std::move(picture)},
      eng::ButtonDef{.name = "CloseAd", .face = "button_round", .icon = "icon_close",
                     .place = {kClosePlaces[0].anchor, kClosePlaces[0].position, {kCloseSide, kCloseSide}}, .hidden = true}};
  if (spec.rewarded)
    parts.push_back(eng::ImageDef{.name = "AdTimer", .art = "button_round", .place = {eng::kTop, {0, -60}, {200, 200}},
                                  .touchable = false, .children = {eng::LabelDef{
                                      .name = "AdCountdown", .fontSize = 100, .place = {eng::kCentre, {}, {200, 200}},
                                      .color = overlay::kWhite}}});
  const eng::Subtree tree = eng::instantiate(
      overlayRoot(), eng::GroupDef{.name = "AdCard", .place = eng::kFullScreen, .children = std::move(parts)});

  tree.root().AddComponent<eng::TouchShield>();
  auto& card = tree.root().AddComponent<AdCard>();
  card.spec_ = std::move(spec);
  const eng::Ref<AdCard> self(&card);
  // The offer opens only behind the grown-up check; the card stays while it is asked.
  const auto offerTapped = [self] {
    auto* live = self.get();
    if (!live || live->closing_ || !live->spec_.onClicked) return;
    if (!askGrownUp) return;  // no check to ask: nothing opens
    askGrownUp([self] {
      if (auto* still = self.get(); still && !still->closing_ && still->spec_.onClicked) still->spec_.onClicked();
    });
  };
  tree.get<eng::Button>("AdPicture").onClick.AddListener(offerTapped);
  tree.get<eng::Button>("AdPicture/AdAction").onClick.AddListener(offerTapped);
  tree.get<eng::Button>("CloseAd").onClick.AddListener([self] {
    if (auto* live = self.get()) live->Close();
  });
  card.closeButton_ = eng::Ref<eng::GameObject>(&tree["CloseAd"]);
  if (card.spec_.rewarded) card.countdown_ = eng::Ref<eng::Label>(&tree.get<eng::Label>("AdTimer/AdCountdown"));
  card.Update();  // the first pose: countdown text, close button state
  return card;
}

// Looks at the handle directly, so asking does not create the canvas. A closing card no longer
// counts, which lets an onClosed callback show the next ad.
bool cardShown() {
  auto* root = overlayHandle().get();
  if (!root) return false;
  for (auto& child : root->children())
    if (auto* card = child->GetComponent<AdCard>(); card && !card->closing()) return true;
  return false;
}

bool AdCard::moving() const {
  return !closing_ && (elapsed_ < spec_.closeDelaySeconds || (spec_.rewarded && !rewarded_));
}

void AdCard::Update() {
  if (closing_) return;
  elapsed_ += eng::Engine::current().time().unscaledDeltaTime;
  if (elapsed_ >= spec_.closeDelaySeconds) showCloseButton();
  if (!spec_.rewarded || rewarded_) return;
  const float left = spec_.rewardSeconds - elapsed_;
  if (auto* label = countdown_.get()) label->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left))));
  if (left > 0) return;
  rewarded_ = true;
  showCloseButton();
  if (spec_.onReward) spec_.onReward();
}

// Placed as it appears, against the game beneath then: a scene may have loaded under the card
// since it was shown (the start-up's app-open ad stays up over the main menu).
void AdCard::showCloseButton() {
  auto* close = closeButton_.get();
  if (!close || close->activeSelf()) return;
  if (auto* rect = close->GetComponent<eng::RectTransform>()) placeCloseButton(*rect, gameObject());
  close->SetActive(true);
}

void AdCard::Close() {
  if (closing_) return;
  // Raised before the callback below, so a second Close() from inside it returns at once and
  // cardShown() no longer sees this card.
  closing_ = true;
  eng::Destroy(&gameObject());
  // The callback is moved into a local first, so it does not run from inside a component already
  // given up for destruction.
  if (auto closed = std::move(spec_.onClosed)) closed(rewarded_);
}

namespace {

std::vector<eng::UiNode> withMark(std::vector<eng::UiNode> parts, float markHeight) {
  parts.push_back(adMark(markHeight));
  return parts;
}

}  // namespace

eng::GameObject& makeBanner(AdSize size, AdPosition position) {
  const bool rectangle = size == AdSize::MediumRectangle;
  auto foods = rectangle ? foodRow(kCardFoods, 3, 220, -40) : foodRow(kBannerFoods, 4, 110, 0);
  return eng::instantiate(overlayRoot(), eng::ImageDef{.name = rectangle ? "AdMediumRectangle" : "AdBanner",
                                                       .art = rectangle ? "ad_card" : "ad_banner",
                                                       .place = {anchorOf(position), {}, pixelsOf(size)},
                                                       .preserveAspect = false,
                                                       .hidden = true,
                                                       .children = withMark(std::move(foods), rectangle ? 80 : 60)})
      .root();
}

}  // namespace local_ads
