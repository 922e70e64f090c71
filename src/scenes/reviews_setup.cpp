#include "scenes/reviews_setup.h"

#include "engine/grid_layout.h"
#include "scenes/scene_kit.h"
#include "serving/review_card.h"
#include "serving/review_manager.h"

namespace scenes {

namespace {

using eng::GameObject;

constexpr eng::Vec2 kListSize{800, 760};
constexpr eng::Vec2 kCardSize{780, 200};
constexpr float kCardGap = 20;

// A card of the list, filling the row it is made in.
Reviews& makeCard(GameObject& row, const char* figure) {
  // Inside the card's frame, which its stretched art draws 35 px in at the sides and about 15
  // at the top and bottom.
  const UIPlace portrait{kLeft, {40, 2}, {110, 165}};
  auto stars = repeat(3, [](int i) { return starSlot("Star" + std::to_string(i + 1), {kBottomLeft, {180 + i * 80.0f, 20}, {70, 70}}); });
  const Subtree card = instantiate(row, ImageDef{
      .name = "Review", .art = "panel_small", .place = {.size = kCardSize}, .preserveAspect = false, .children = {
          ImageDef{.name = "Figure", .art = figure, .place = portrait, .touchable = false},
          ImageDef{.name = "Face", .art = "face_happy", .place = portrait, .touchable = false},
          LabelDef{.name = "txMessage", .fontSize = 44, .place = {kTopLeft, {180, -20}, {560, 100}},
                   .align = eng::Label::HorizontalAlign::Left},
          GroupDef{.name = "Stars", .place = {.anchor = kBottomLeft, .size = kCardSize}, .children = std::move(stars)}}});
  auto& review = card.root().AddComponent<Reviews>();
  review.txMessage = eng::Ref<eng::Label>(&card.get<eng::Label>("txMessage"));
  for (int i = 1; i <= 3; ++i) review.Stars.emplace_back(&card["Stars/Star" + std::to_string(i) + "/Star"]);
  return review;
}

}  // namespace

void setupReviews(GameObject& panel, eng::Button& reviewsButton) {
  auto& manager = GameObject::Create("ReviewManager")->AddComponent<ReviewManager>();
  // The factories capture nothing, so the manager can call them long after this function has
  // returned. They differ only in the figure's art.
  manager.maleTemplate = [](GameObject& parent) -> Reviews& { return makeCard(parent, "customer_boy"); };
  manager.femaleTemplate = [](GameObject& parent) -> Reviews& { return makeCard(parent, "customer_girl"); };

  // A star on the button's lower corner carries the rating, clear of the awning behind it.
  auto& star = makeImage(reviewsButton.gameObject(), {.name = "RatingBadge", .art = "star_full",
                                                      .place = {kBottomRight, {25, -15}, {100, 100}}, .touchable = false});
  auto& badge = makeLabel(star.gameObject(), {.name = "tx_stars2", .text = "5", .fontSize = 36,
                                              .place = {kCentre, {0, -5}, {90, 50}}});
  manager.tx_stars2 = eng::Ref<eng::Label>(&badge);
  // The overall rating, then the cards in a window the child drags up and down; only the
  // cards in the window exist.
  const Subtree reviews = instantiate(panel, GroupDef{.name = "Reviews", .place = {.size = {900, 1100}}, .children = {
      ImageDef{.name = "RatingStar", .art = "star_full", .place = {kTop, {-90, -180}, {110, 110}}, .touchable = false},
      LabelDef{.name = "tx_stars1", .text = "5", .fontSize = 80, .place = {kTop, {60, -180}, {200, 110}}},
      ScrollDef{.name = "ReviewWindow", .place = {kBottom, {0, 50}, kListSize}, .content = {
          GroupDef{.name = "templateHolder", .place = {.anchor = kTop, .size = {kListSize.x, 0}}}}}}});
  manager.tx_stars1 = eng::Ref<eng::Label>(&reviews.get<eng::Label>("tx_stars1"));
  auto& list = reviews["ReviewWindow/templateHolder"];
  auto& rows = list.AddComponent<eng::VirtualGrid>();
  // The left padding of (800 - 780) / 2 = 10 centres the cards. Rows repeat every 220 pixels, so
  // the 760-high window shows three cards and half of a fourth when scrolled to the top.
  rows.grid = {.columns = 1, .cell = kCardSize, .spacing = {0, kCardGap}, .padding = {.left = (kListSize.x - kCardSize.x) / 2}};
  manager.templateHolder = eng::Ref<GameObject>(&list);
}

}  // namespace scenes
