#pragma once
// The reviews panel: one card per stored review, oldest first, and the overall rating out of
// five. Built once, when the panel's scene starts. When the list that holds the cards is a
// virtual grid, only the cards in its window exist (thirty thousand reviews would otherwise
// cost hundreds of megabytes), and `reviews` stays empty.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "platform/list_record.h"

namespace eng {
class Label;
class VirtualGrid;
}
class Reviews;

class ReviewManager : public eng::Component {
 public:
  // Makes one card under `parent` and hands back its Reviews part.
  using CardTemplate = std::function<Reviews&(eng::GameObject& parent)>;

  CardTemplate maleTemplate, femaleTemplate;
  eng::Ref<eng::GameObject> templateHolder;
  eng::Ref<eng::Label> tx_stars1, tx_stars2;
  int totalStar = 0;
  std::vector<eng::Ref<Reviews>> reviews;
  // Shared with the list kept in memory unless some stars had to be left out.
  std::shared_ptr<const std::vector<RewvieDetail>> rewvieDetails = std::make_shared<const std::vector<RewvieDetail>>();

  // The share of the possible stars on a five-point scale, to one decimal (halves to even).
  static float CalculateFiveStarRating(float totalStarsGiven, float totalNumberOfReviews, float maxStarsPerReview);
  // The stored reviews whose stars are 1 to 3; the others are left out with one error line.
  static std::vector<RewvieDetail> WithinStarRange(std::vector<RewvieDetail> stored);
  // The rating as the panel writes it: "5", "4.2".
  static std::string RatingText(float rating);

  void Start() override;

 private:
  void buildAll(eng::GameObject& holder);
  void showInView(eng::VirtualGrid& list);
  static void fill(Reviews& card, const RewvieDetail& entry);
  void addSpacer(eng::GameObject& holder);
};
