#include "scenes/reviews_setup.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "scenes/scene_kit.h"
#include "serving/review_card.h"
#include "serving/review_manager.h"

namespace scenes {

namespace {

using eng::GameObject;

constexpr eng::Vec2 kListSize{800, 760};
constexpr eng::Vec2 kCardSize{780, 200};
constexpr float kCardStep = 220;


// The list of cards: dragging moves it up and down, and cards outside the window are hidden,
// since the panel draws no clipping of its own.
class ReviewListScroll : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> content;
  bool receivesPointer() const override { return true; }
  void OnPointerDrag(const eng::PointerEvent& event) override {
    auto* rect = content.get();
    auto* canvas = rect ? rect->canvas() : nullptr;
    if (!rect || !canvas) return;
    const float rows = static_cast<float>(rect->gameObject().children().size());
    const float lowest = std::max(0.0f, rows * kCardStep - kListSize.y);
    // Screen y points down, canvas y up: dragging up shows later cards.
    const float y = rect->anchoredPosition().y - event.screenDelta.y / canvas->scaleFactor();
    rect->setAnchoredY(std::clamp(y, 0.0f, lowest));
  }
  void Update() override {
    auto* rect = content.get();
    if (!rect) return;
    const float offset = rect->anchoredPosition().y;
    int row = 0;
    for (auto& card : rect->gameObject().children()) {
      const float top = row++ * kCardStep - offset;
      card->SetActive(top >= -1 && top + kCardSize.y <= kListSize.y + 1);
    }
  }
};

// A card of the list, placed in the next row of `parent`.
Reviews& makeCard(GameObject& parent, const char* figure) {
  const float row = static_cast<float>(parent.children().size());
  auto& card = makeImage(parent, "Review", "panel_small", {{0.5f, 1}, {0, -row * kCardStep}, kCardSize});
  card.preserveAspect = false;
  auto& object = card.gameObject();
  makeImage(object, "Figure", figure, {{0, 0.5f}, {30, -10}, {120, 180}}).raycastTarget = false;
  makeImage(object, "Face", "face_happy", {{0, 0.5f}, {30, -10}, {120, 180}}).raycastTarget = false;
  auto& review = object.AddComponent<Reviews>();
  auto& text = makeLabel(object, "txMessage", "", 44, {{0, 1}, {180, -20}, {560, 100}});
  text.horizontalAlign = eng::Label::HorizontalAlign::Left;
  review.txMessage = eng::Ref<eng::Label>(&text);
  for (int i = 0; i < 3; ++i) {
    const UIPlace place{{0, 0}, {180 + i * 80.0f, 20}, {70, 70}};
    makeImage(object, "StarEmpty", "star_empty", place).raycastTarget = false;
    auto& star = makeImage(object, "Star", "star_full", place);
    star.raycastTarget = false;
    review.Stars.emplace_back(&star.gameObject());
  }
  return review;
}

}  // namespace

void setupReviews() {
  auto& manager = GameObject::Create("ReviewManager")->AddComponent<ReviewManager>();
  manager.maleTemplate = [](GameObject& parent) -> Reviews& { return makeCard(parent, "customer_boy"); };
  manager.femaleTemplate = [](GameObject& parent) -> Reviews& { return makeCard(parent, "customer_girl"); };

  if (auto* button = eng::Engine::current().FindIncludingHidden("Open_CustmerReviePopup")) {
    auto& badge = makeLabel(*button, "tx_stars2", "5", 52, {{0.5f, 0}, {0, -40}, {170, 70}});
    manager.tx_stars2 = eng::Ref<eng::Label>(&badge);
  }

  auto* popup = eng::Engine::current().FindIncludingHidden("CustumerReview_PopUp");
  if (!popup) {
    eng::log::error("reviews setup: no \"CustumerReview_PopUp\" in the scene");
    return;
  }
  GameObject* panelPtr = popup->findChild("Panel");
  GameObject& panel = panelPtr ? *panelPtr : *popup;
  makeImage(panel, "RatingStar", "star_full", {{0.5f, 1}, {-90, -180}, {110, 110}}).raycastTarget = false;
  auto& rating = makeLabel(panel, "tx_stars1", "5", 80, {{0.5f, 1}, {60, -180}, {200, 110}});
  manager.tx_stars1 = eng::Ref<eng::Label>(&rating);

  auto& window = makeImage(panel, "ReviewWindow", "", {{0.5f, 0}, {0, 50}, kListSize});
  window.color = {0, 0, 0, 0};  // takes the drags; draws nothing
  auto& list = makeUIGroup(window.gameObject(), "templateHolder", {{0.5f, 1}, {0, 0}, {kListSize.x, 0}});
  auto& listRect = *list.GetComponent<eng::RectTransform>();
  listRect.pivot = {0.5f, 1};
  manager.templateHolder = eng::Ref<GameObject>(&list);
  window.gameObject().AddComponent<ReviewListScroll>().content = eng::Ref<eng::RectTransform>(&listRect);
}

}  // namespace scenes
