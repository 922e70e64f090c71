/*
 * Checks the rating formula by itself, then the review panel that is built from the stored list.
 * The panel tests write the list first and open the scene afterwards, because the manager makes
 * its cards when it starts. Cards are built by small factories, and their names tell which
 * template was used. Stored star counts outside one to three must reach neither the cards nor the
 * average.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "serving/review_card.h"
#include "serving/review_manager.h"

namespace {

constexpr float kFrame = 1 / 60.f;

TEST(ReviewRating, AverageShareOfTheStarsOnFivePointsToOneDecimal) {
  struct Case {
    float stars, reviews, rating;
    const char* text;
  };
  // The rating is stars / (reviews * 3) * 5, so 5 stars in 2 reviews give 4.17, shown as 4.2. The
  // case of 27 in 20 lies at 2.25 and is expected to go down to 2.2. A whole result has no decimal
  // in its text.
  for (auto [stars, reviews, rating, text] : std::vector<Case>{
           {3, 1, 5, "5"}, {5, 2, 4.2f, "4.2"}, {7, 3, 3.9f, "3.9"}, {27, 20, 2.2f, "2.2"}, {20, 20, 1.7f, "1.7"}}) {
    const float got = ReviewManager::CalculateFiveStarRating(stars, reviews, 3);
    EXPECT_FLOAT_EQ(got, rating) << stars << " stars in " << reviews;
    EXPECT_EQ(ReviewManager::RatingText(got), text);
  }
  // Twelve stars in two reviews would come to 10, twice the top of the scale.
  EXPECT_FLOAT_EQ(ReviewManager::CalculateFiveStarRating(12, 2, 3), 5);  // clamped
}

// A panel whose cards are plain UI objects: three stars each.
struct ReviewPanelTest : ::testing::Test {
  ReviewPanelTest() { PlayerPrefs::Use(&store); }
  ~ReviewPanelTest() override { PlayerPrefs::Use(nullptr); }

  // Call this after the review list is stored: a list written later would not be in the panel
  // these tests look at.
  void open() {
    engine.registerScene("2_Main Menu", [] {
      auto canvas = eng::CreateUIObject("Canvas", nullptr);
      canvas->AddComponent<eng::Canvas>();
      auto holder = eng::CreateUIObject("templateHolder", canvas.get());
      auto rating = eng::CreateUIObject("tx_stars1", canvas.get());
      auto& manager = eng::GameObject::Create("ReviewManager")->AddComponent<ReviewManager>();
      manager.templateHolder = eng::Ref<eng::GameObject>(holder.get());
      manager.tx_stars1 = eng::Ref<eng::Label>(&rating->AddComponent<eng::Label>());
      manager.tx_stars1->text = "scene text";
      auto card = [](const char* kind) {
        // The factory is kept and called after this scene function has returned, so it takes its
        // name by value. A reference to the parameter would be dead by then.
        return [kind](eng::GameObject& parent) -> Reviews& {
          auto object = eng::CreateUIObject(kind, &parent);
          auto& review = object->AddComponent<Reviews>();
          review.txMessage = eng::Ref<eng::Label>(&object->AddComponent<eng::Label>());
          for (int i = 0; i < 3; ++i) review.Stars.emplace_back(eng::CreateUIObject("Star", object.get()).get());
          return review;
        };
      };
      manager.maleTemplate = card("boy");
      manager.femaleTemplate = card("girl");
    });
    engine.LoadSceneNow(0);
    engine.step(kFrame);
  }
  ReviewManager& manager() { return *engine.FindObjectOfType<ReviewManager>(); }
  static int starsShown(const Reviews& card) {
    int shown = 0;
    for (auto& star : card.Stars) shown += star->activeSelf();
    return shown;
  }

  MemoryPreferenceStore store;
  eng::Engine engine;
};

TEST_F(ReviewPanelTest, OneCardPerReviewInStoredOrderThenTwoSpacers) {
  PlayerPrefs::SetReviewList("listofreview", {{3, "Yum!", true}, {2, "Nice", false}, {1, "Hmm", true}});
  open();
  auto& cards = manager().reviews;
  ASSERT_EQ(cards.size(), 3u);
  // Three cards and two spacers hang under the holder, while the list of reviews counts the cards
  // alone.
  EXPECT_EQ(manager().templateHolder->children().size(), 5u);
  const std::vector<std::string> kinds = {"boy", "girl", "boy"};
  const std::vector<std::string> texts = {"Yum!", "Nice", "Hmm"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cards[i]->gameObject().name, kinds[i]);
    EXPECT_EQ(cards[i]->txMessage->text, texts[i]);
    // The stored stars fall from 3 to 1, so the card at index 2 shows 3 - 2 = 1.
    EXPECT_EQ(starsShown(*cards[i]), 3 - static_cast<int>(i));
  }
  EXPECT_EQ(manager().totalStar, 6);
  // Six of nine possible stars give 6 / 9 * 5 = 3.33, shown with one decimal.
  EXPECT_EQ(manager().tx_stars1->text, "3.3");
}

TEST_F(ReviewPanelTest, NoStoredReviewsLeavesThePanelAsTheSceneMadeIt) {
  open();
  EXPECT_TRUE(manager().reviews.empty());
  EXPECT_TRUE(manager().templateHolder->children().empty());
  // With no reviews there is no average to work out, and the label must not be overwritten with
  // one.
  EXPECT_EQ(manager().tx_stars1->text, "scene text");
}

TEST_F(ReviewPanelTest, StarCountsOutsideOneToThreeShowNoStar) {
  PlayerPrefs::SetReviewList("listofreview", {{3, "a", true}});
  open();
  auto& card = *manager().reviews[0];
  // The card begins with three stars showing, so a count outside the range has to hide them too.
  // The number itself is still kept as given.
  for (int stars : {0, 4, -1}) {
    card.GiveStars(stars);
    EXPECT_EQ(starsShown(card), 0) << stars;
    EXPECT_EQ(card.totalStars, stars);
  }
}

TEST_F(ReviewPanelTest, StoredStarsOutsideOneToThreeAreLeftOutOfTheCardsAndTheRatingWithOneLine) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Two entries hold the largest 32-bit value, so adding them to the total would overflow. The
  // valid entries are 3 and 1: a total of 4 in two reviews, or 4 / 6 * 5 = 3.33.
  PlayerPrefs::SetReviewList("listofreview",
                             {{kMax, "huge", true}, {3, "Yum!", true}, {kMax, "huge", false}, {0, "none", true},
                              {-5, "below", false}, {1, "Hmm", false}});
  std::vector<std::string> errors;
  const auto previous = eng::log::setSink([&](eng::log::Level level, std::string_view line) {
    if (level == eng::log::Level::Error) errors.emplace_back(line);
  });
  open();
  // The sink writes to a local vector, so the previous one returns before the test ends.
  eng::log::setSink(previous);
  ASSERT_EQ(manager().reviews.size(), 2u);
  EXPECT_EQ(manager().reviews[0]->txMessage->text, "Yum!");
  EXPECT_EQ(manager().totalStar, 4);
  EXPECT_EQ(manager().tx_stars1->text, "3.3");
  // Four entries are left out, yet they share a single error line.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetReviewList("listofreview").size(), 6u) << "the stored list stays as it is";
}

}  // namespace
