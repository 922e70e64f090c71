/*
 * Fills one review card, hiding all its stars before lighting the first few, so that a card filled
 * again keeps none from its earlier review.
 */
#include "serving/review_card.h"

#include <utility>

#include "engine/ui.h"

void Reviews::GiveStars(int stars) {
  totalStars = stars;
  for (auto& star : Stars)
    if (star) star->SetActive(false);
  // totalStars keeps the number given even when no star is shown for it.
  if (stars < 1 || stars > 3) return;
  for (int i = 0; i < stars && i < static_cast<int>(Stars.size()); ++i)
    if (auto* star = Stars[i].get()) star->SetActive(true);
}

void Reviews::SetMessage(std::string messages) {
  if (auto* label = txMessage.get()) label->text = std::move(messages);
}
