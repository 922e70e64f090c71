#include "serving/review_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "serving/review_card.h"

namespace {

constexpr float kMaxStarsPerReview = 3;

}  // namespace

float ReviewManager::CalculateFiveStarRating(float totalStarsGiven, float totalNumberOfReviews,
                                             float maxStarsPerReview) {
  float rating = totalStarsGiven / (totalNumberOfReviews * maxStarsPerReview) * 5.0f;
  rating = std::clamp(rating, 0.0f, 5.0f);
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return std::nearbyint(rating * 10.0f) / 10.0f;
}

std::string ReviewManager::RatingText(float rating) {
  char text[16];
  std::snprintf(text, sizeof text, "%g", rating);
  return text;
}

// Stars outside a review's own range would skew the rating (and huge ones overflow its sum).
std::vector<RewvieDetail> ReviewManager::WithinStarRange(std::vector<RewvieDetail> stored) {
  const auto outside = std::erase_if(stored, [](const RewvieDetail& entry) {
    return entry.stars < 1 || entry.stars > static_cast<int>(kMaxStarsPerReview);
  });
  if (outside > 0)
    eng::log::error("listofreview: " + std::to_string(outside) +
                    " reviews with stars outside 1 to 3 are left out of the panel and the rating");
  return stored;
}

void ReviewManager::Start() {
  if (PlayerPrefs::HasKey(pref_keys::listofreview))
    rewvieDetails = WithinStarRange(PlayerPrefs::GetReviewList(pref_keys::listofreview));
  if (rewvieDetails.empty()) return;
  auto* holder = templateHolder.get();
  if (!holder || !maleTemplate || !femaleTemplate) {
    eng::log::error("ReviewManager: the panel has no card templates or no list to hold them");
    return;
  }

  for (const auto& entry : rewvieDetails) {
    Reviews& card = (entry.maleOrFemale ? maleTemplate : femaleTemplate)(*holder);
    auto& object = card.gameObject();
    object.setParent(holder, false);
    object.setLocalPosition({0, 0, 0});
    object.setLocalScale({1, 1, 1});
    reviews.emplace_back(&card);
  }
  for (int i = 0; i < 2; ++i) addSpacer(*holder);

  totalStar = 0;
  for (std::size_t i = 0; i < reviews.size(); ++i) {
    if (auto* card = reviews[i].get()) {
      card->SetMessage(rewvieDetails[i].message);
      card->GiveStars(rewvieDetails[i].stars);
    }
    totalStar += rewvieDetails[i].stars;
  }

  const float rating = CalculateFiveStarRating(static_cast<float>(totalStar),
                                               static_cast<float>(rewvieDetails.size()), kMaxStarsPerReview);
  for (auto* label : {tx_stars1.get(), tx_stars2.get()})
    if (label) label->text = RatingText(rating);
}

// Empty room at the end of the list, so the last card can scroll clear of the panel's edge.
void ReviewManager::addSpacer(eng::GameObject& holder) {
  auto spacer = eng::CreateUIObject("Spacer", &holder);
  spacer->setLocalScale({1, 1, 1});
}
