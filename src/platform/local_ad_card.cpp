#include "platform/local_ad_card.h"

#include <cmath>
#include <utility>

#include "engine/engine.h"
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

// A row of foods across `parent`, each `size` pixels, centred.
void foodRow(eng::GameObject& parent, const char* const* foods, int count, float size, float y) {
  const float gap = size * 1.15f;
  for (int i = 0; i < count; ++i) {
    const float x = (i - (count - 1) / 2.0f) * gap;
    overlay::image(parent, "Food" + std::to_string(i), foods[i], {{0.5f, 0.5f}, {x, y}, {size, size}}).raycastTarget =
        false;
  }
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
  auto& root = overlay::group(overlayRoot(), "AdCard", {{0.5f, 0.5f}, {}, eng::Canvas::kReferenceResolution});
  auto& card = root.AddComponent<AdCard>();
  card.spec_ = std::move(spec);
  overlay::blocker(root);

  auto& face = overlay::button(root, "AdPicture", "ad_card", "", "", {{0.5f, 0.5f}, {0, 40}, {960, 1400}});
  face.onClick.AddListener([card = eng::Ref<AdCard>(&card)] {
    if (auto* live = card.get(); live && live->spec_.onClicked) live->spec_.onClicked();
  });
  foodRow(face.gameObject(), kCardFoods, 3, 240, -60);

  if (card.spec_.rewarded) {
    auto& badge = overlay::image(root, "AdTimer", "timer", {{0.5f, 1}, {0, -60}, {200, 200}});
    badge.raycastTarget = false;
    card.countdown_ = eng::Ref<eng::Label>(
        &overlay::label(badge.gameObject(), "AdCountdown", "", 88, {{0.5f, 0.5f}, {0, -10}, {200, 200}}));
  }
  auto& close = overlay::button(root, "CloseAd", "button_round", "icon_close", "", {{1, 1}, {-40, -40}, {150, 150}});
  close.onClick.AddListener([card = eng::Ref<AdCard>(&card)] {
    if (auto* live = card.get()) live->Close();
  });
  close.gameObject().SetActive(false);
  card.closeButton_ = eng::Ref<eng::GameObject>(&close.gameObject());
  card.Update();  // the first pose: countdown text, close button state
  return card;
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
  const eng::Vec2 pixels = pixelsOf(size);
  const eng::Vec2 anchor = anchorOf(position);
  const bool rectangle = size == AdSize::MediumRectangle;
  auto& banner = overlay::image(overlayRoot(), rectangle ? "AdMediumRectangle" : "AdBanner",
                                rectangle ? "ad_card" : "ad_banner", {anchor, {}, pixels});
  banner.preserveAspect = false;
  if (rectangle) foodRow(banner.gameObject(), kCardFoods, 3, 220, -40);
  else foodRow(banner.gameObject(), kBannerFoods, 4, 110, 0);
  banner.gameObject().SetActive(false);
  return banner.gameObject();
}

}  // namespace local_ads
