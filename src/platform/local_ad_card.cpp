#include "platform/local_ad_card.h"

#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/ui_tree.h"
#include "platform/overlay_ui.h"

namespace local_ads {

namespace {

constexpr const char* kOverlayName = "AdOverlay";
// The house art: the stall's own foods.
constexpr const char* kCardFoods[] = {"food_3", "food_7", "food_10"};
constexpr const char* kBannerFoods[] = {"food_0", "food_5", "food_9", "food_11"};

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

// A row of foods across the middle of an ad, each `size` pixels.
std::vector<eng::UiNode> foodRow(const char* const* foods, int count, float size, float y) {
  return eng::repeat(count, [=](int i) {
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
  std::vector<eng::UiNode> parts{
      overlay::blocker(),
      eng::ButtonDef{.name = "AdPicture", .face = "ad_card", .place = {eng::kCentre, {0, 40}, {960, 1400}},
                     .children = foodRow(kCardFoods, 3, 240, -60)},
      eng::ButtonDef{.name = "CloseAd", .face = "button_round", .icon = "icon_close",
                     .place = {eng::kTopRight, {-40, -40}, {150, 150}}, .hidden = true}};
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
  tree.get<eng::Button>("AdPicture").onClick.AddListener([self] {
    if (auto* live = self.get(); live && live->spec_.onClicked) live->spec_.onClicked();
  });
  tree.get<eng::Button>("CloseAd").onClick.AddListener([self] {
    if (auto* live = self.get()) live->Close();
  });
  card.closeButton_ = eng::Ref<eng::GameObject>(&tree["CloseAd"]);
  if (card.spec_.rewarded) card.countdown_ = eng::Ref<eng::Label>(&tree.get<eng::Label>("AdTimer/AdCountdown"));
  card.Update();  // the first pose: countdown text, close button state
  return card;
}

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
  if (auto* close = closeButton_.get(); close && elapsed_ >= spec_.closeDelaySeconds) close->SetActive(true);
  if (!spec_.rewarded || rewarded_) return;
  const float left = spec_.rewardSeconds - elapsed_;
  if (auto* label = countdown_.get()) label->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left))));
  if (left > 0) return;
  rewarded_ = true;
  if (auto* close = closeButton_.get()) close->SetActive(true);
  if (spec_.onReward) spec_.onReward();
}

void AdCard::Close() {
  if (closing_) return;
  closing_ = true;
  eng::Destroy(&gameObject());
  if (auto closed = std::move(spec_.onClosed)) closed(rewarded_);
}

eng::GameObject& makeBanner(AdSize size, AdPosition position) {
  const bool rectangle = size == AdSize::MediumRectangle;
  auto foods = rectangle ? foodRow(kCardFoods, 3, 220, -40) : foodRow(kBannerFoods, 4, 110, 0);
  return eng::instantiate(overlayRoot(), eng::ImageDef{.name = rectangle ? "AdMediumRectangle" : "AdBanner",
                                                       .art = rectangle ? "ad_card" : "ad_banner",
                                                       .place = {anchorOf(position), {}, pixelsOf(size)},
                                                       .preserveAspect = false,
                                                       .hidden = true,
                                                       .children = std::move(foods)})
      .root();
}

}  // namespace local_ads
