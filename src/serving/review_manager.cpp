/*
 * Fills the reviews panel with the stored reviews and works out their average rating. Start first
 * settles which entries count, then builds the cards, either through a virtual grid or all at
 * once, and last writes the rating. Cards and rating both read rewvieDetails, so they cover the
 * same reviews.
 */
#include "serving/review_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/grid_layout.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/review_list.h"
#include "serving/review_card.h"

namespace {

constexpr float kMaxStarsPerReview = 3;

}  // namespace

float ReviewManager::CalculateFiveStarRating(float totalStarsGiven, float totalNumberOfReviews,
                                             float maxStarsPerReview) {
  // The share of the possible stars, scaled to five: 14 stars from 5 reviews give 14 / 15 × 5 =
  // 4.67, rounded below to 4.7. The number of reviews must not be zero, which Start ensures by
  // returning early on an empty list.
  float rating = totalStarsGiven / (totalNumberOfReviews * maxStarsPerReview) * 5.0f;
  rating = std::clamp(rating, 0.0f, 5.0f);
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return std::nearbyint(rating * 10.0f) / 10.0f;
}

std::string ReviewManager::RatingText(float rating) {
  char text[16];
  // %g drops trailing zeros, so a rating of 4 reads "4" and 4.7 reads "4.7".
  std::snprintf(text, sizeof text, "%g", rating);
  return text;
}

// Stars outside a review's own range would skew the rating (and huge ones overflow its sum).
std::vector<RewvieDetail> ReviewManager::WithinStarRange(std::vector<RewvieDetail> stored) {
  // The list came in by value, so entries are removed from a copy and the stored reviews stay as
  // they are.
  const auto outside = std::erase_if(stored, [](const RewvieDetail& entry) {
    return entry.stars < 1 || entry.stars > static_cast<int>(kMaxStarsPerReview);
  });
  if (outside > 0)
    eng::log::error("listofreview: " + std::to_string(outside) +
                    " reviews with stars outside 1 to 3 are left out of the panel and the rating");
  return stored;
}

void ReviewManager::Start() {
  const ReviewList::Entries stored = ReviewList::All();
  const bool allInRange = std::all_of(stored->begin(), stored->end(), [](const RewvieDetail& entry) {
    return entry.stars >= 1 && entry.stars <= static_cast<int>(kMaxStarsPerReview);
  });
  // When every entry is in range the stored list is shared without copying; a filtered copy is
  // made only when one is not.
  rewvieDetails = allInRange ? stored : std::make_shared<const std::vector<RewvieDetail>>(WithinStarRange(*stored));
  if (rewvieDetails->empty()) return;
  auto* holder = templateHolder.get();
  // Either template may be needed, depending on the entries, so one missing is enough to stop
  // before any card is built; the rating labels are then left untouched too.
  if (!holder || !maleTemplate || !femaleTemplate) {
    eng::log::error("ReviewManager: the panel has no card templates or no list to hold them");
    return;
  }

  // A grid asks for rows through callbacks, while a plain holder gets a card object for each
  // review.
  if (auto* list = holder->GetComponent<eng::VirtualGrid>())
    showInView(*list);
  else
    buildAll(*holder);

  totalStar = 0;
  for (const auto& entry : *rewvieDetails) totalStar += entry.stars;

  const float rating = CalculateFiveStarRating(static_cast<float>(totalStar),
                                               static_cast<float>(rewvieDetails->size()), kMaxStarsPerReview);
  for (auto* label : {tx_stars1.get(), tx_stars2.get()})
    if (label) label->text = RatingText(rating);
}

void ReviewManager::buildAll(eng::GameObject& holder) {
  for (const auto& entry : *rewvieDetails) {
    Reviews& card = (entry.maleOrFemale ? maleTemplate : femaleTemplate)(holder);
    auto& object = card.gameObject();
    object.setParent(&holder, false);
    object.setLocalPosition({0, 0, 0});
    object.setLocalScale({1, 1, 1});
    fill(card, entry);
    reviews.emplace_back(&card);
  }
  // Matches the two extra rows that showInView adds to its count.
  for (int i = 0; i < 2; ++i) addSpacer(holder);
}

// Each row the list shows holds a boy's and a girl's card; the entry's own one is shown and
// filled. The two rows past the entries stay empty, like the spacers.
void ReviewManager::showInView(eng::VirtualGrid& list) {
  eng::Ref<ReviewManager> self(this);
  list.count = static_cast<int>(rewvieDetails->size()) + 2;
  // The callbacks outlive this call, so they hold a reference and check it. Without the manager a
  // row is made with no cards, and bindCell skips rows with fewer than two children.
  list.makeCell = [self](eng::GameObject& parent) -> eng::GameObject& {
    auto row = eng::CreateUIObject("Row", &parent);
    if (auto* me = self.get())
      for (auto* make : {&me->maleTemplate, &me->femaleTemplate}) {
        // The male template goes first, so child 0 is the boy's card and child 1 the girl's;
        // bindCell relies on this order.
        auto& card = (*make)(*row).gameObject();
        card.setParent(row.get(), false);
        card.setLocalScale({1, 1, 1});
      }
    return *row;
  };
  list.bindCell = [self](eng::GameObject& row, int index) {
    auto* me = self.get();
    const auto& children = row.children();
    if (!me || children.size() < 2) return;
    const bool entry = index < static_cast<int>(me->rewvieDetails->size());
    const bool boy = entry && (*me->rewvieDetails)[static_cast<std::size_t>(index)].maleOrFemale;
    // Both cards are set on every bind, so none is left over from an earlier index. A girl's entry
    // turns child 0 off and child 1 on; past the last entry both are off.
    for (std::size_t i = 0; i < 2; ++i) children[i]->SetActive(entry && boy == (i == 0));
    if (!entry) return;
    if (auto* card = children[boy ? 0 : 1]->GetComponent<Reviews>()) fill(*card, (*me->rewvieDetails)[static_cast<std::size_t>(index)]);
  };
  // Comes last, once the count and both callbacks are in place for the list to use.
  list.refresh();
}

void ReviewManager::fill(Reviews& card, const RewvieDetail& entry) {
  card.SetMessage(entry.message);
  card.GiveStars(entry.stars);
}

// Empty room at the end of the list, so the last card can scroll clear of the panel's edge.
void ReviewManager::addSpacer(eng::GameObject& holder) {
  auto spacer = eng::CreateUIObject("Spacer", &holder);
  spacer->setLocalScale({1, 1, 1});
}
